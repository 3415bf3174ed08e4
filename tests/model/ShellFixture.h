#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "HostRuntime.h"
#include "LocaleSetting.h"
#include "WideString.h"
#include "PlugIn.h"
#include "bridge/BackEndBridge.h"
#include "support/WaitUntil.h"
#include "plugins/PlugInManager.h"

extern "C" PlugIn* GetPlugIn();

// The core plug-in of this program in a running host. Its library folder is a scratch folder,
// with or without "Veltro Resources/ostrel" (a link to the back end the build laid out).
class ShellTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { setenv("OSTREL_DIAGNOSTICS", "1", 1); }
    void SetUp() override
    {
        fFolder = std::filesystem::temp_directory_path() /
                  ("veltro-shell-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
        SetBackEndHome(WideString(""));
    }
    void TearDown() override
    {
        Host::Runtime::Stop();
        EXPECT_TRUE(WaitUntil(
            []
            {
                auto& host = RiloInternal::BackEndBridge::Instance().Host();
                return host.ActiveRequests() == 0 && host.State() == RiloInternal::kInterpreterIdle;
            }));
        WLocaleSetting::SetLocale(PMLocaleId());
        std::error_code error;
        std::filesystem::remove_all(fFolder, error);
    }

    void WithBackEndFolder()
    {
        std::filesystem::create_directories(fFolder / "Veltro Resources");
        std::filesystem::create_directory_symlink(VELTRO_OSTREL_HOME,
                                                  fFolder / "Veltro Resources" / "ostrel");
    }
    // Starts the host with the plug-in registered (its resources read); Load is the test's.
    void StartHost()
    {
        Host::RuntimeOptions options;
        options.messageSink = [this](const std::string& message) { fMessages.push_back(message); };
        fRuntime = Host::Runtime::Start(options);
        ASSERT_NE(fRuntime, nullptr);
        ASSERT_TRUE(
            fRuntime->PlugIns().AddInProcess(GetPlugIn(), VELTRO_MODEL_RESOURCE_FILE, fFolder.string()));
    }
    std::string ExpectedHome() const { return (fFolder / "Veltro Resources" / "ostrel").string(); }

    std::filesystem::path fFolder;
    Host::Runtime* fRuntime = nullptr;
    std::vector<std::string> fMessages;
};
