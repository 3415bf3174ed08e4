/*
 * Runs a whole host inside the test process and gives tests access to its utilities, session
 * store, user interface and back end. SetUp only prepares the folders, the environment and the
 * clock; a test or derived fixture must call StartHost before it uses Utils, Sessions or UI, which
 * need the running host. The host and RunDrive share one store folder, so a change made with the
 * tool is what the plug-in finds remotely. TearDown stops the host first and only then returns to
 * the real clock.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ErrorUtils.h"
#include "HostRuntime.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUtils.h"
#include "platform/Clock.h"
#include "plugins/PlugInManager.h"
#include "support/DriveTool.h"
#include "support/TempFolder.h"
#include "ui/HostUI.h"
#include "ui/VTUICoreAccess.h"

extern "C" PlugIn* GetPlugIn();

// The UI plug-in of this program and (unless a test says otherwise) the built core library in
// a running host on a driven clock; the user's folders and the back end's store are scratch
// folders.
class UITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fHome.IsValid());
        fEnvironment.Set("XDG_DATA_HOME", fHome.Path() + "/data");
        fEnvironment.Set("XDG_CONFIG_HOME", fHome.Path() + "/config");
        fEnvironment.Set("OSTREL_STORE", fHome.Path() + "/store");
        Platform::UseDrivenClock(133000000000000000ULL);
    }
    void TearDown() override
    {
        Host::Runtime::Stop();
        Platform::UseRealClock();
    }

    // The core's library and back end come from the build's plug-ins folder, through links.
    void StartHost(bool withCore = true)
    {
        namespace fs = std::filesystem;
        const fs::path folder = fs::path(fHome.Path()) / "plug-ins";
        fs::create_directories(folder);
        const fs::path built = VELTRO_PLUGINS_DIR;
        // A link that exists is skipped, because StartHost runs again on the same folder after
        // RestartHost and create_symlink would throw on an existing name.
        if (withCore)
            for (const char* name : {"Veltro.so", "Veltro.resources.json", "Veltro Resources"})
                if (!fs::exists(folder / name))
                    fs::create_symlink(built / name, folder / name);
        Host::RuntimeOptions options;
        options.workspaceFile = IDFile(fHome.Path() + "/workspace.vtws");
        // The sink writes into this fixture, which outlives the host because TearDown stops it.
        options.messageSink = [this](const std::string& message) { fMessages.push_back(message); };
        fRuntime = Host::Runtime::Start(options);
        ASSERT_NE(fRuntime, nullptr);
        fRuntime->AddPlugInFolder(folder.string());
        // Both plug-ins must be known before LoadPlugIns runs.
        ASSERT_TRUE(fRuntime->PlugIns().AddInProcess(GetPlugIn(), VELTRO_UI_RESOURCE_FILE, folder.string()));
        fRuntime->LoadPlugIns();
        fRuntime->RestoreWorkspace();
        fRuntime->StartServices();
        ErrorUtils::PMClearGlobalError();
    }
    // The home folder is kept, so stored sessions survive. Interfaces from the old host must be
    // released before this call.
    void RestartHost()
    {
        Host::Runtime::Stop();
        StartHost();
    }

    InterfacePtr<IVeltroUtils> Utils() const { return InterfacePtr<IVeltroUtils>(QueryVeltroUtils()); }
    InterfacePtr<IVeltroSessionManager> Sessions() const
    {
        return InterfacePtr<IVeltroSessionManager>(QueryVeltroSessionManager());
    }
    Host::HostUI& UI() const { return fRuntime->UI(); }
    // The back end's collaborator tool on this test's store; its output without the line end.
    std::string RunDrive(const std::vector<std::string>& arguments) const
    {
        const DriveTool tool(std::string(VELTRO_PLUGINS_DIR) + "/Veltro Resources/ostrel/tools/ostrel-drive",
                             fHome.Path() + "/store", fHome.Path());
        const DriveTool::Outcome outcome = tool.Run(arguments);
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
        std::string out = outcome.out;
        // Cuts blanks as well as line ends from the end only: "id \n" becomes "id".
        while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
            out.pop_back();
        return out;
    }
    std::string GlobalErrorText() const { return Host::HostUI::Shown(ErrorUtils::PMGetGlobalErrorString()); }

    // Declared before the environment, so it is destroyed after it.
    TempFolder fHome;
    ScopedEnvironment fEnvironment;
    Host::Runtime* fRuntime = nullptr;
    std::vector<std::string> fMessages;
};
