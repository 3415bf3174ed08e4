#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace
{
namespace fs = std::filesystem;

struct HostRun
{
    int status = -1;
    std::string output;
};

// Runs the host program in the folder with the arguments (already quoted), output and errors
// together.
HostRun RunHost(const fs::path& folder, const std::string& arguments)
{
    HostRun run;
    const std::string command =
        "cd '" + folder.string() + "' && '" + std::string(VELTRO_HOST_PROGRAM) + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

class HostProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fFolder =
            fs::temp_directory_path() / ("veltro-program-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(fFolder);
        fs::create_directories(fFolder);
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(fFolder, error);
    }
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(fFolder / name, std::ios::binary) << text;
    }
    std::string Plugins() const
    {
        return "--plugins '" + std::string(VELTRO_PLUGINS_DIR) + "' --driven-clock";
    }

    fs::path fFolder;
};

TEST_F(HostProgram, HelpDocumentsTheOptionsAndCommands)
{
    const HostRun run = RunHost(fFolder, "--help");
    EXPECT_EQ(run.status, 0);
    for (const char* text :
         {"Usage: veltro-host", "--plugins DIR", "--workspace FILE", "suspend | resume", "idle MS"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text;
    EXPECT_EQ(RunHost(fFolder, "--no-such-option").status, 2);
}

TEST_F(HostProgram, TheDemoScenarioRunsWithTheCorePlugInLoaded)
{
    // The demo logs in and out: its back end works on this test's store and user folders.
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", (fFolder / "config").string());
    environment.Set("XDG_DATA_HOME", (fFolder / "data").string());
    environment.Set("OSTREL_STORE", (fFolder / "store").string());
    const HostRun run =
        RunHost(fFolder, Plugins() + " --no-workspace '" + std::string(VELTRO_DEMO_SCENARIO) + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* text :
         {"0x139900 \"Veltro\" 4.0.1 loaded", "registrations of 0x139900: 22, 4 persistent",
          "document \"Report\" opened from \"Report.vtdoc\"", "application resumed (258)",
          "0x13ED00 \"Veltro UI\" 4.0.1 loaded", "bar 1 opened: \"Logging in to Google Docs…\"",
          "[enabled]  \"Log Out user@example.test\" 0x13ED05",
          "action \"Log Out user@example.test\" 0x13ED05"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
}

TEST_F(HostProgram, ADamagedDocumentFailsToOpenWithAClearErrorAndTheSessionGoesOn)
{
    Write("damaged.vtdoc", "VLTRODB1 and then nothing sound at all");
    Write("scenario.scn", "open damaged.vtdoc\nnew After\nprint documents\n");
    const HostRun run = RunHost(fFolder, Plugins() + " --no-workspace scenario.scn");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("error: cannot open the document: \"damaged.vtdoc\": the file is damaged"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"After\" (front)"), std::string::npos) << run.output;
}

TEST_F(HostProgram, TheSessionWorkspaceIsSavedAtQuitAndRestoredNextTime)
{
    Write("scenario.scn", "print workspace\n");
    const std::string arguments = Plugins() + " --workspace ws/Session.vtdb scenario.scn";
    const HostRun first = RunHost(fFolder, arguments);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(fs::exists(fFolder / "ws" / "Session.vtdb"));
    const HostRun second = RunHost(fFolder, arguments);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("file \"ws/Session.vtdb\""), std::string::npos) << second.output;
}
} // namespace
