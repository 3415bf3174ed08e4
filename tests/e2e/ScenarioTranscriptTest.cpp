// Scenarios run by the host program with both plug-ins and the back end, each transcript
// compared line by line with the expected one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/PDFTools.h"

namespace
{
namespace fs = std::filesystem;

// Scripts, expected transcripts, answer files and sample documents come from this one folder. A
// rewrite of the transcripts also goes there, so it has to be writable for that.
const fs::path kScenarios = fs::path(VELTRO_E2E_SCENARIOS_DIR);

// Splits at line feeds. A final line reads the same with or without its line feed, so a missing
// one at the end of a transcript is no difference, while a carriage return stays in the line and
// is one.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A file that can't be opened reads as empty text. RunAndCompare relies on this: without an
// index.json it has no IDs to replace, and without an expected transcript each produced line shows
// up as "+".
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A readable diff: "-" lines only expected, "+" lines only produced, by the longest common
// subsequence of lines.
std::string Diff(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    const size_t n = expected.size(), m = actual.size();
    // common[i][j] is the length of the longest common subsequence of the tails from expected[i]
    // and actual[j]. The extra row and column stay zero for the empty tails, which is why the
    // table is filled from the end.
    std::vector<std::vector<size_t>> common(n + 1, std::vector<size_t>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
    std::string diff;
    size_t i = 0, j = 0;
    while (i < n || j < m)
    {
        // Walks the table from the front. For expected A, B, C and actual A, C it keeps A, then
        // finds common[1][2] = 0 below common[2][1] = 1 and writes "- B", then keeps C. On a tie
        // the produced line comes first, so a changed line reads "+" before "-". Testing i == n
        // before the table is read keeps i + 1 inside it.
        if (i < n && j < m && expected[i] == actual[j])
        {
            diff += "  " + expected[i++] + "\n";
            ++j;
        }
        else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j]))
            diff += "+ " + actual[j++] + "\n";
        else
            diff += "- " + expected[i++] + "\n";
    }
    return diff;
}

// The words a tool prints, one per line (the last of each line).
std::vector<std::string> LastWords(const std::string& command)
{
    std::vector<std::string> words;
    // Standard error is merged in, so a tool that complains gives words too, and a comparison with
    // an exact list fails on them.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return words;
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
    {
        std::string text(line);
        // Cuts the line end off first, or it would stay attached to the word. A blank line has
        // nothing left and gives no word.
        const size_t end = text.find_last_not_of("\r\n");
        if (end == std::string::npos)
            continue;
        text.erase(end + 1);
        // From "0000000000001139 T GetPlugIn" this takes "GetPlugIn". Without a space the search
        // gives npos, and npos + 1 wraps to 0, so the whole line is the word.
        words.push_back(text.substr(text.find_last_of(' ') + 1));
    }
    ::pclose(pipe);
    return words;
}

// Gives a test its own folder for configuration, data, store and workspace. The Use... and
// MakeShortcut helpers prepare that folder and so come before RunAndCompare. Several runs in one
// test work on the same folder, which is how a later run sees what an earlier one left.
class ScenarioTranscript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process ID and the test name keep tests that run at the same time in separate
        // processes out of each other's folders.
        fFolder = fs::temp_directory_path() /
                  ("veltro-scenario-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process IDs come round again, so a folder left by a killed run could carry the same name
        // and bring its old store along.
        fs::remove_all(fFolder);
        fs::create_directories(fFolder);
        fPlugins = VELTRO_PLUGINS_DIR;
    }
    void TearDown() override
    {
        // With an error code the removal doesn't throw, so a file that can't be deleted doesn't
        // fail a test that has passed.
        std::error_code error;
        fs::remove_all(fFolder, error);
    }

    // A plug-ins folder of the built libraries whose UI resource file says another version.
    void UseUIOfAnotherVersion()
    {
        const fs::path built = VELTRO_PLUGINS_DIR;
        fPlugins = fFolder / "plug-ins";
        fs::create_directories(fPlugins);
        // Links are enough for the files that stay as built. The UI's resource file is left out of
        // the list because writing through a link would change the built one.
        for (const char* name : {"Veltro.so", "Veltro.resources.json", "Veltro UI.so", "Veltro Resources"})
            fs::create_symlink(built / name, fPlugins / name);
        std::string resources = ReadFile(built / "Veltro UI.resources.json");
        // The text has to match the built file to the letter, its space included. Once the build
        // carries another version, the check below stops here instead of letting the scenario run
        // with two equal versions.
        const std::string version = "\"version\": \"4.0.1\"";
        const size_t at = resources.find(version);
        ASSERT_NE(at, std::string::npos);
        resources.replace(at, version.size(), "\"version\": \"4.0.0\"");
        std::ofstream(fPlugins / "Veltro UI.resources.json", std::ios::binary) << resources;
    }

    // Shared by the host and the drive tool, so that a document the tool makes lands in the store
    // the host's back end reads. The single quotes let the paths contain spaces, and the fixed
    // locale keeps the output independent of the machine's.
    std::string Environment() const
    {
        return "XDG_CONFIG_HOME='" + (fFolder / "config").string() + "' XDG_DATA_HOME='" +
               (fFolder / "data").string() + "' OSTREL_STORE='" + (fFolder / "store").string() + "' LC_ALL=C.UTF-8";
    }

    // A document made on the drive before the run and a desktop shortcut file to it in the run's
    // folder; the transcript shows the document's ID as $SHORTCUT.
    void MakeShortcut(const std::string& title, const std::string& file)
    {
        const std::string tool = (fPlugins / "Veltro Resources" / "ostrel" / "tools" / "ostrel-drive").string();
        // The tool runs from the plug-ins folder in use, with the run's own environment.
        const std::vector<std::string> words =
            LastWords("env " + Environment() + " '" + tool + "' create '" + title + "' --paragraph 'A short text'");
        ASSERT_FALSE(words.empty());
        // The ID is taken from the last word of the last line printed. It goes into the shortcut
        // file and is what RunAndCompare later looks for in the output.
        fShortcutID = words.back();
        std::ofstream(fFolder / file) << "{\"doc_id\": \"" << fShortcutID << "\", \"email\": \"user@example.test\"}";
    }

    // The back end's settings for the run.
    void UseBackEndSettings(const std::string& json)
    {
        // Below the folder that Environment() gives as XDG_CONFIG_HOME; the two have to agree or
        // the settings are not found.
        const fs::path folder = fFolder / "config" / "Ar Software" / "Veltro" / "Ostrel";
        fs::create_directories(folder);
        std::ofstream(folder / "settings.json") << json;
    }

    // The back end's dialogs answer from this file of the scenarios' folder.
    void UseAnswers(const std::string& file)
    {
        const fs::path folder = fFolder / "config" / "Ar Software" / "Veltro" / "Ostrel";
        fs::create_directories(folder);
        // The scenarios' file is copied to a fixed name. A plain copy_file refuses to overwrite,
        // so a test can call this once.
        fs::copy_file(kScenarios / file, folder / "answers.json");
    }

    // Runs the scenario on this test's workspace, store and user folders and compares its
    // transcript with "<name>.expected".
    void RunAndCompare(const std::string& name)
    {
        const std::string environment = Environment();
        // The transcript is what the host prints on its standard output; its own messages and
        // the sanitizers' go to standard error, shown when the run fails.
        const fs::path errors = fFolder / (name + ".stderr");
        // The host starts in the test's folder, where tests put their sample documents and
        // shortcut files. The workspace path is the same for each run of a test, so what one run
        // saves there is what the next one opens.
        const std::string command = "cd '" + fFolder.string() + "' && env " + environment + " '" +
                                    VELTRO_HOST_PROGRAM + "' --plugins '" + fPlugins.string() +
                                    "' --driven-clock --workspace '" + (fFolder / "workspace.vtdb").string() +
                                    "' '" + (kScenarios / (name + ".scn")).string() + "' 2>'" + errors.string() +
                                    "'";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[4096];
        size_t got;
        // The output is read to its end before the pipe is closed; a host still writing to a
        // closed pipe would be stopped by a signal.
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        // This is a wait status, not an exit code. A host ended by a signal has not exited, and so
        // fails the check even though it has no exit code to compare.
        const int status = ::pclose(pipe);
        // An expectation and not an assertion, so a host that failed still has its transcript
        // compared and the diff shown.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << name << ":\n" << output << "\nstandard error:\n" << ReadFile(errors);
        // Read before a possible rewrite below. A rewriting run therefore still compares with the
        // old transcript, and fails with the diff where they differ.
        const std::vector<std::string> expected = Lines(ReadFile(kScenarios / (name + ".expected")));
        // The empty ID is ruled out first, since an empty text is found at position 0 again and
        // again and the loop would not end. This replacement comes before the one by title, which
        // would otherwise turn the same ID into $ID(...) if the index lists it.
        for (size_t at; !fShortcutID.empty() && (at = output.find(fShortcutID)) != std::string::npos;)
            output.replace(at, fShortcutID.size(), "$SHORTCUT");
        // The back end makes up a companion PDF's ID: shown as $PDFID.
        const std::string index = ReadFile(fFolder / "store" / "index.json");
        const std::regex pdfID("\"pdfId\": *\"([A-Za-z0-9_-]+)\"");
        // The matches point into index while the replacements change output, so the iterator stays
        // valid.
        for (std::sregex_iterator it(index.begin(), index.end(), pdfID), end; it != end; ++it)
            for (size_t at; (at = output.find((*it)[1].str())) != std::string::npos;)
                output.replace(at, (*it)[1].length(), "$PDFID");
        // Documents and folders made during the run and not kept by "=>" are shown by title.
        const std::regex itemID("\"([A-Za-z0-9_-]{30,60})\": *\\{");
        // Takes keys of 30 to 60 ID characters whose value is an object. The title is the first
        // one that follows the key, and a document titled Long Report is shown as $ID(Long
        // Report).
        for (std::sregex_iterator it(index.begin(), index.end(), itemID), end; it != end; ++it)
        {
            const size_t titleAt = index.find("\"title\": \"", static_cast<size_t>(it->position()));
            // The 10 is the length of the searched text, from the quote before title to the one
            // that opens its value. A missing title passes on as npos, so the one check below
            // covers a missing title and a missing closing quote.
            const size_t titleEnd = titleAt == std::string::npos ? titleAt : index.find('"', titleAt + 10);
            if (titleEnd == std::string::npos)
                continue;
            const std::string shown = "$ID(" + index.substr(titleAt + 10, titleEnd - titleAt - 10) + ")";
            for (size_t at; (at = output.find((*it)[1].str())) != std::string::npos;)
                output.replace(at, (*it)[1].length(), shown);
        }
        // The placeholders are already in place here, so a rewritten transcript holds them and not
        // the IDs of one run.
        const std::vector<std::string> actual = Lines(output);
        // A developer who changed what a user sees rewrites the transcripts and reads the diff.
        if (std::getenv("VELTRO_REWRITE_TRANSCRIPTS"))
            std::ofstream(kScenarios / (name + ".expected")) << output;
        EXPECT_TRUE(expected == actual) << name << " (\"-\" expected, \"+\" produced):\n" << Diff(expected, actual);
    }

    fs::path fFolder;
    // The built plug-ins, unless UseUIOfAnotherVersion() has put a folder of its own in place.
    fs::path fPlugins;
    // Stays empty in tests without a shortcut, which switches its replacement off.
    std::string fShortcutID;
};

TEST(UILibrary, ExportsOnlyGetPlugInAndNeedsNoCoreLibrary)
{
    const std::string library = (fs::path(VELTRO_PLUGINS_DIR) / "Veltro UI.so").string();
    // Compares the whole list, so one more exported symbol fails as surely as a missing GetPlugIn.
    EXPECT_EQ(LastWords("nm -D --defined-only '" + library + "'"), std::vector<std::string>{"GetPlugIn"});
    for (const std::string& needed : LastWords("readelf -d '" + library + "' | grep NEEDED"))
        EXPECT_EQ(needed.find("Veltro"), std::string::npos) << needed;
}

TEST_F(ScenarioTranscript, LogInThenStillLoggedInAfterARestartThenLogOut)
{
    // The order matters: the second scenario starts from the workspace, store and user folders
    // that the first one leaves.
    RunAndCompare("login-logout-1");
    RunAndCompare("login-logout-2");
}

TEST_F(ScenarioTranscript, DropsThatNameNoDocumentOrComeWhileLoggedOutPlaceNothing)
{
    RunAndCompare("drop-refused");
}

TEST_F(ScenarioTranscript, ARefusedLogInIsReportedOnceAndStoresNothing)
{
    RunAndCompare("login-refused");
}

TEST_F(ScenarioTranscript, ALogInPastTheTimeLimitIsReportedOnceAndACancelledOneNotAtAll)
{
    RunAndCompare("login-timeout");
}

TEST_F(ScenarioTranscript, APlacedDocumentKeepsItsStylesTableAndLinkThroughSaveAndReopen)
{
    fs::copy_file(kScenarios / "styled-report.json", fFolder / "styled-report.json");
    RunAndCompare("place-styled");
}

TEST_F(ScenarioTranscript, ALocalEditOfALinkedStoryKeepsItsLinkThroughSaveAndReopenAndALockedStoryRefusesTyping)
{
    fs::copy_file(kScenarios / "styled-report.json", fFolder / "styled-report.json");
    RunAndCompare("place-edited");
}

// The back end holds exactly one companion PDF, of that many pages, and its text has each of the
// lines. Skips when poppler-utils are missing.
void ExpectOneStoredPDF(const fs::path& store, int pages, std::initializer_list<const char*> lines)
{
    std::vector<fs::path> pdfs;
    // With the error code a missing folder gives an empty loop, and the count below fails in place
    // of an exception.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(store / "pdf", error))
        pdfs.push_back(entry.path());
    ASSERT_EQ(pdfs.size(), 1u);
    // An empty output is taken to mean that the tool is missing. By then the transcript and the
    // number of PDFs have been checked.
    const std::string info = PDFToolOutput("pdfinfo", pdfs[0].string());
    if (info.empty())
        GTEST_SKIP() << "poppler-utils are not installed";
    // The spaces before the number and the line feed after it make it exact: for 2 pages neither
    // 12 nor 20 matches.
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +" + std::to_string(pages) + "\n"))) << info;
    const std::string text = PDFToolOutput("pdftotext", pdfs[0].string());
    for (const char* line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(ScenarioTranscript, ALinkedStorysCompanionPDFIsUploadedRecordedAndOpenedAndAMissingPresetFailsIt)
{
    fs::copy_file(kScenarios / "long-report.json", fFolder / "long-report.json");
    RunAndCompare("companion-pdf");
    // The story's two pages with its text.
    ExpectOneStoredPDF(fFolder / "store", 2,
                       {"Long Report\n", "Paragraph 1 of the long report.\n", "Paragraph 50 of the long report.\n",
                        "Paragraph 60 of the long report.\n"});
}

TEST_F(ScenarioTranscript, SendingAStoryBackSchedulesItsCompanionPDFWhichIsExportedAtIdleAndOpened)
{
    fs::copy_file(kScenarios / "long-report.json", fFolder / "long-report.json");
    RunAndCompare("companion-after-upload");
    // The line feed in each text ties it to the end of a line, and the title is looked for with
    // its "Draft: " in front.
    ExpectOneStoredPDF(fFolder / "store", 2, {"Draft: Long Report\n", "Paragraph 60 of the long report.\n"});
}

TEST_F(ScenarioTranscript, ACompanionPDFsAddressThatIsNotHttpsIsRecordedButNeverOpened)
{
    // Written before the run so that the back end finds it when it starts. The base address has
    // the http scheme, the case this test needs.
    UseBackEndSettings("{\"companionURLBase\": \"http://drive.example.test\"}");
    RunAndCompare("companion-pdf-http");
}

TEST_F(ScenarioTranscript, APlaceThatFailsTellsTheUserWhyAndLeavesNoStory)
{
    RunAndCompare("place-failures");
}

TEST_F(ScenarioTranscript, PlacingFromTheMenuPutsEachChosenDocumentIntoTheFrontDocumentOrSaysWhyNot)
{
    UseAnswers("place-menu.answers.json");
    RunAndCompare("place-menu");
}

TEST_F(ScenarioTranscript, PlacingOntoASelectedFrameFillsItsStoryAndShiftAsksForTheImportsDialog)
{
    UseAnswers("place-selection.answers.json");
    RunAndCompare("place-selection");
}

TEST_F(ScenarioTranscript, PlacingADocumentOntoItsOwnLinkedStoryMergesTheLocalAndRemoteEdits)
{
    UseAnswers("place-merge.answers.json");
    RunAndCompare("place-merge");
}

TEST_F(ScenarioTranscript, ImportOptionsAreKeptByTheFrontDocumentElseByTheSession)
{
    UseAnswers("import-options.answers.json");
    RunAndCompare("import-options");
}

TEST_F(ScenarioTranscript, MergeFilesOfASelectedStoryAreDumpedForTheBlobsItHas)
{
    RunAndCompare("dump-merge-files");
}

TEST_F(ScenarioTranscript, DroppedURLsNamingNoDocumentEndWithTheNoURIErrorAndAltShowsTheImportsDialog)
{
    UseAnswers("drop-options.answers.json");
    RunAndCompare("drop-options");
}

TEST_F(ScenarioTranscript, ATextNamingADocumentDroppedOnTheLayoutIsPlacedUpToItsSizeLimit)
{
    RunAndCompare("drop-place");
}

TEST_F(ScenarioTranscript, AGoogleShortcutFileDroppedOnTheLayoutIsPlacedLinked)
{
    // Makes the document before the host starts, so the scenario finds it in the store and the
    // shortcut file in its working folder.
    MakeShortcut("Notes", "Notes.gdoc");
    RunAndCompare("drop-shortcut");
}

TEST_F(ScenarioTranscript, AUIOfAnotherVersionAlertsOnceAndKeepsTheLogInActionDisabled)
{
    // Has to come before the run, because the host's command line is built from fPlugins.
    UseUIOfAnotherVersion();
    RunAndCompare("version-mismatch");
}
TEST_F(ScenarioTranscript, ALocalEditIsSentBackMergedWithTheRemoteOnesAndOnlyWhileUploadsAreOnAndTheStoryIsOpen)
{
    fs::copy_file(kScenarios / "styled-report.json", fFolder / "styled-report.json");
    RunAndCompare("send-back");
}
TEST_F(ScenarioTranscript, AStoryExportedAsANewDocumentIsRelinkedToItInTheChosenFolderAndACancelSendsNothing)
{
    UseAnswers("export-new.answers.json");
    RunAndCompare("export-new");
}
} // namespace
