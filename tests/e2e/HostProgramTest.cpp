/*
 * Runs the host program through the shell, as a user would, and judges it by its exit status, its
 * printed text and the files it leaves. Each test writes its scenarios into a folder of its own,
 * and RunHost starts the program there, so relative paths in arguments and scenarios mean that
 * folder. In these tests status 0 is a session without errors, 1 a session in which a command
 * failed, and 2 a refusal to start.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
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
    // Stays -1 when the shell could not be started, a value that no exit status can equal.
    int status = -1;
    std::string output;
};

// Runs the host program in the folder with the arguments (already quoted), output and errors
// together; a run that hangs is stopped after a minute (status 124).
HostRun RunHost(const fs::path& folder, const std::string& arguments)
{
    HostRun run;
    // The arguments are pasted in as they are, because they hold several words; the caller quotes
    // any path among them. If the cd fails, the host is not run.
    const std::string command = "cd '" + folder.string() + "' && timeout 60 '" +
                                std::string(VELTRO_HOST_PROGRAM) + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t got;
    // The pipe is read to its end before pclose, or a host with much to print would block on a
    // full pipe while pclose waits for it.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = ::pclose(pipe);
    // A shell ended by a signal is given as 128 plus its number, so signal 9 reads as 137 and is
    // not mistaken for a normal exit.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

class HostProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at once apart. An earlier process
        // may have had the same id, so leftovers are removed first.
        fFolder =
            fs::temp_directory_path() / ("veltro-program-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(fFolder);
        fs::create_directories(fFolder);
    }
    void TearDown() override
    {
        std::error_code error;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(fFolder, error);
    }
    void Write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a host is started on it. An existing file is replaced.
        std::ofstream(fFolder / name, std::ios::binary) << text;
    }
    std::string Read(const fs::path& path) const
    {
        // A file that cannot be opened gives an empty string, which the comparisons then show as a
        // difference.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The bytes of a sound file the host saves: a document or a session workspace.
    std::string SoundDocument()
    {
        Write("make.scn", "new Made\nsave made.vtdoc\n");
        EXPECT_EQ(RunHost(fFolder, Plugins() + " --no-workspace make.scn").status, 0);
        return Read(fFolder / "made.vtdoc");
    }
    std::string SoundWorkspace()
    {
        // No save command is needed: the host writes the workspace when it quits, so the file is
        // complete once RunHost returns.
        Write("make.scn", "echo made\n");
        EXPECT_EQ(RunHost(fFolder, Plugins() + " --workspace made.vtdb make.scn").status, 0);
        return Read(fFolder / "made.vtdb");
    }
    std::string Plugins() const
    {
        // Shared by the runs that play a scenario. The folder is quoted here because RunHost does
        // not quote its arguments.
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
    // The host inherits the environment through popen, so these must be set before RunHost.
    environment.Set("XDG_CONFIG_HOME", (fFolder / "config").string());
    environment.Set("XDG_DATA_HOME", (fFolder / "data").string());
    environment.Set("OSTREL_STORE", (fFolder / "store").string());
    const HostRun run =
        RunHost(fFolder, Plugins() + " --no-workspace '" + std::string(VELTRO_DEMO_SCENARIO) + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // Each text is looked for on its own, so their order is not checked; only the two headings
    // joined in one string must follow each other.
    for (const char* text :
         {"0x139900 \"Veltro\" 4.0.1 loaded", "registrations of 0x139900: 35, 4 persistent",
          "document \"Report\" opened from \"Report.vtdoc\"", "application resumed (258)",
          "0x13ED00 \"Veltro UI\" 4.0.1 loaded", "bar 1 opened: \"Logging in to Google Docs…\"",
          "[enabled]  \"Log Out user@example.test\" 0x13ED05",
          "action \"Log Out user@example.test\" 0x13ED05", "place link: done, 1 new story",
          "  [Heading 1] \"Quarterly Report\"\n  [Heading 1] \"Sales grew in every region.\"",
          "action \"Place from Google Docs…\" 0x13ED03", "drop done", "stories: 3", "links: 3",
          "  link 3: story 3, current, up to date"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    // Looked for apart from the status, so that a printed error is noticed even when the host ends
    // with 0.
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
}

TEST_F(HostProgram, ADamagedDocumentFailsToOpenWithAClearErrorAndTheSessionGoesOn)
{
    Write("damaged.vtdoc", "VLTRODB1 and then nothing sound at all");
    Write("scenario.scn", "open damaged.vtdoc\nnew After\nprint documents\n");
    const HostRun run = RunHost(fFolder, Plugins() + " --no-workspace scenario.scn");
    // The failed command shows in the final status only; the document made after it proves that
    // the scenario was not cut short.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("error: cannot open the document: \"damaged.vtdoc\": the file is damaged"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"After\" (front)"), std::string::npos) << run.output;
}

TEST_F(HostProgram, TheSessionWorkspaceIsSavedAtQuitAndRestoredNextTime)
{
    Write("scenario.scn", "print workspace\n");
    // The same command runs twice. At first neither the ws folder nor the file exists, so the host
    // has to make both at quit; the second run must then start from that file.
    const std::string arguments = Plugins() + " --workspace ws/Session.vtdb scenario.scn";
    const HostRun first = RunHost(fFolder, arguments);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(fs::exists(fFolder / "ws" / "Session.vtdb"));
    const HostRun second = RunHost(fFolder, arguments);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("file \"ws/Session.vtdb\""), std::string::npos) << second.output;
}

TEST_F(HostProgram, ADamagedWorkspaceIsSetAsideBesideTheEarlierOnesAndTheSessionRuns)
{
    std::string damaged = SoundWorkspace();
    // Also stops the test when no workspace was made, as the flips below need bytes in the middle
    // to change.
    ASSERT_GT(damaged.size(), 40u);
    Write("scenario.scn", "print workspace\n");
    size_t flip = damaged.size() / 2;
    for (const std::string aside : {"ws.vtdb.damaged", "ws.vtdb.damaged.1"})
    {
        // Each round flips one bit in the next byte, and the earlier damage stays. With 100 bytes,
        // round one changes byte 50 and round two byte 51, so the two files set aside differ and
        // cannot be confused.
        damaged[flip++] ^= 0x20;
        Write("ws.vtdb", damaged);
        const HostRun run = RunHost(fFolder, Plugins() + " --workspace ws.vtdb scenario.scn");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("kept as \"" + aside + "\""), std::string::npos) << run.output;
        EXPECT_EQ(Read(fFolder / aside), damaged) << aside;
        // The session must go on with a fresh workspace instead of anything read from the damaged
        // one.
        EXPECT_NE(run.output.find("session workspace: 1 objects"), std::string::npos) << run.output;
    }
}

// Whatever the path names, when it is not a session workspace of this host (sound or damaged),
// the host refuses to start and leaves it exactly as it was.
TEST_F(HostProgram, AWorkspacePathThatNamesNoWorkspaceIsRefusedAndLeftAlone)
{
    const std::string document = SoundDocument();
    std::string damagedDocument = document;
    // One changed bit makes the document damaged, yet it must still be recognised as a document
    // and not be set aside like a damaged workspace.
    damagedDocument[damagedDocument.size() / 2] ^= 0x20;
    Write("sound-workspace.vtdb", SoundWorkspace());
    Write("document.vtdoc", document);
    Write("damaged-document.vtdoc", damagedDocument);
    Write("foreign.txt", "a note of the user's, not a database\n");
    Write("empty", "");
    fs::create_directory(fFolder / "folder");
    // Nothing ever writes to this FIFO, so a host that simply opened it for reading would hang and
    // come back as 124 instead of 2.
    ASSERT_EQ(::mkfifo((fFolder / "fifo").c_str(), 0600), 0);
    // The target is a workspace the host would accept, so the refusal can only be due to the link
    // itself.
    fs::create_symlink("sound-workspace.vtdb", fFolder / "link.vtdb");
    // A device of our own where one may be made; else one that cannot be renamed anyway.
    std::string device = "/dev/null";
    // 1 and 3 are the numbers of the null device on Linux. Root could rename the real /dev/null,
    // so a run as root works on a node of its own where it can.
    if (::geteuid() == 0 && ::mknod((fFolder / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        device = (fFolder / "device").string();
    Write("scenario.scn", "print workspace\n");

    struct Case
    {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"document.vtdoc", "holds a document, not a session workspace"},
        {"damaged-document.vtdoc", "holds a document, not a session workspace"},
        {"foreign.txt", "not a database of this host"},
        {"empty", "not a database of this host"},
        {"folder", "is a folder, not a file"},
        {"fifo", "is a FIFO, not a file"},
        {"link.vtdb", "is a symbolic link, not a file"},
        {device, "is a device, not a file"},
    };
    for (const Case& c : cases)
    {
        const fs::path path = c.path[0] == '/' ? fs::path(c.path) : fFolder / c.path;
        // Looks at the link itself and not at its target. Only regular files are read, since
        // reading the FIFO here would block the test.
        const fs::file_status before = fs::symlink_status(path);
        const std::string bytes = fs::is_regular_file(before) ? Read(path) : std::string();
        const HostRun run = RunHost(fFolder, Plugins() + " --workspace '" + c.path + "' scenario.scn");
        EXPECT_EQ(run.status, 2) << c.path << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot use \"" + c.path + "\" as the session workspace"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.path << "\n" << run.output;
        // The host echoes each command it runs, so a missing echo shows that it refused before the
        // scenario began.
        EXPECT_EQ(run.output.find("> print workspace"), std::string::npos) << "the scenario ran\n" << run.output;
        const fs::file_status after = fs::symlink_status(path);
        EXPECT_EQ(after.type(), before.type()) << c.path;
        if (fs::is_regular_file(before))
        {
            EXPECT_EQ(Read(path), bytes) << c.path;
        }
        // Asks without following links, so even a dangling link left under that name would be
        // found.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path.string() + ".damaged"))) << c.path;
    }
    EXPECT_EQ(fs::read_symlink(fFolder / "link.vtdb"), "sound-workspace.vtdb");
}

// The kind of file must be checked before reading: a FIFO would block, and /dev/null would pass as
// an empty scenario. A missing file is reported in the system's own words.
TEST_F(HostProgram, AScenarioPathThatNamesNoFileIsRefused)
{
    fs::create_directory(fFolder / "folder");
    ASSERT_EQ(::mkfifo((fFolder / "fifo").c_str(), 0600), 0);
    struct Case
    {
        const char* path;
        const char* reason;
    };
    for (const Case& c : {Case{"folder", "is a folder, not a file"}, Case{"fifo", "is a FIFO, not a file"},
                          Case{"/dev/null", "is a device, not a file"},
                          Case{"missing.scn", "No such file or directory"}})
    {
        const HostRun run = RunHost(fFolder, Plugins() + " --no-workspace '" + c.path + "'");
        EXPECT_EQ(run.status, 2) << c.path << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot read the scenario"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.path << "\n" << run.output;
    }
}
} // namespace
