/*
 * Gives each test a freshly started host: SetUp fixes the clock, empties the shared log and the
 * scratch folder, then starts the runtime and registers the test classes. TearDown stops the host
 * before it puts the real clock back and removes the folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "HostRuntime.h"
#include "objects/ObjectModel.h"
#include "platform/Clock.h"
#include "support/HostTestObjects.h"

// A running host with the test objects registered, on a driven clock, with its messages kept,
// and a scratch folder.
class HostFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::UseDrivenClock(133000000000000000ULL);
        HostTest::Log().clear();
        // Process id and test name keep test programs running side by side out of each other's
        // folders.
        fScratch = std::filesystem::temp_directory_path() /
                   ("veltro-host-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(fScratch);
        std::filesystem::create_directories(fScratch);
        StartHost();
    }
    void TearDown() override
    {
        Host::Runtime::Stop();
        Platform::UseRealClock();
        std::error_code error;
        std::filesystem::remove_all(fScratch, error);
    }

    void StartHost(const IDFile& workspace = IDFile())
    {
        Host::RuntimeOptions options;
        options.workspaceFile = workspace;
        // The sink captures this fixture, and fMessages is not cleared by a restart, so it holds
        // the messages of both runs.
        options.messageSink = [this](const std::string& message) { fMessages.push_back(message); };
        fRuntime = Host::Runtime::Start(options);
        ASSERT_NE(fRuntime, nullptr);
        HostTest::RegisterTestObjects(fRuntime->Objects());
    }
    // The scratch folder is left alone, so the new host can open a workspace file written there
    // earlier.
    void RestartHost(const IDFile& workspace = IDFile())
    {
        Host::Runtime::Stop();
        StartHost(workspace);
    }
    std::string Scratch(const std::string& name) const { return (fScratch / name).string(); }

    Host::Runtime* fRuntime = nullptr;
    std::vector<std::string> fMessages;
    std::filesystem::path fScratch;
};
