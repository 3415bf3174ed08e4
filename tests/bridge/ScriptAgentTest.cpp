/*
 * Runs small Python scripts through the script agent call and checks what they receive, what comes
 * back and what is left behind. A test writes a script into a scratch folder, runs it, and
 * compares the result code, the settings, the info and the error text. The host's argument store
 * is filled beforehand so that each run can be checked for restoring it. A second fixture, built
 * on the back-end one, checks how the path of a script is fetched from the back end, and finally
 * runs a script that the back end supplied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostRuntime.h"
#include "IDataBase.h"
#include "IScriptArgs.h"
#include "IScriptUtils.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "BackEndFixture.h"
#include "bridge/DataFolders.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "bridge/ScriptAgents.h"
#include "database/Database.h"
#include "resources/StringTables.h"
#include "session/DocumentManager.h"
#include "support/TempFolder.h"

namespace
{
constexpr PluginID kStringsOwner{0x7C0000};

// A running host whose user folders are scratch folders, with script files of the test's.
class ScriptAgentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fHome.IsValid());
        // The data folder is derived from this variable, so it points into the scratch folder
        // before the host starts.
        fEnvironment.Set("XDG_CONFIG_HOME", fHome.Path() + "/config");
        Host::RuntimeOptions options;
        options.messageSink = [](const std::string&) {};
        ASSERT_NE(Host::Runtime::Start(options), nullptr);
        // Gives the key 1399RA a translation, which lets the argument test see that the service
        // name reaches the script translated and not as the key.
        Host::StringTables::AddTable(kStringsOwner, "en_US", {{u"1399RA", u"Google Docs"}});
        Utils<IScriptArgs> store;
        // One argument is in the store before any run; ExpectRestored looks for exactly this one
        // afterwards.
        store->Set(PMString("kept"), PMString("before"));
    }
    void TearDown() override
    {
        Host::Runtime::Stop();
        Host::StringTables::RemoveTables(kStringsOwner);
    }

    // The prologue reads the request from standard input, so a body can use request and args
    // directly. The stream is a temporary, closed at the end of its statement, which means the
    // script is complete on disk before its path is returned.
    IDFile Script(const std::string& name, const std::string& body)
    {
        const std::string path = fHome.Path() + "/" + name;
        std::ofstream(path)
            << "import json, sys\nrequest = json.load(sys.stdin)\nargs = request['arguments']\n"
            << body;
        return IDFile(path);
    }
    // The members are Python source, not JSON, so they may contain expressions such as
    // args['docInfo'], which are evaluated when the script runs.
    static std::string Reply(const std::string& members)
    {
        return "print(json.dumps({'protocol': 1, " + members + "}))\n";
    }
    // The store holds what it held before the run, and scripts may interact again.
    static void ExpectRestored()
    {
        Utils<IScriptArgs> store;
        // The count catches arguments left over from a run, such as the ten passed in or an extra
        // one the script returned.
        ASSERT_EQ(store->GetArguments().size(), 1u);
        EXPECT_EQ(store->Get(PMString("kept")).GetUTF8String(), "before");
        EXPECT_TRUE(Utils<IScriptUtils>()->GetUserInteractionEnabled());
    }
    // Spelled out here instead of asked from the code under test, so that a changed folder layout
    // is noticed.
    std::string DataFolder() const { return fHome.Path() + "/config/Ar Software/Veltro"; }

    // Declared before the environment, so it is destroyed after it and the folder outlives the
    // setting that points to it.
    TempFolder fHome;
    ScopedEnvironment fEnvironment;
};

TEST_F(ScriptAgentTest, TheScriptGetsTheTenArgumentsInOrderAndItsResultsComeBack)
{
    // The script returns its own arguments as the result text, with the names listed separately to
    // show their order. It also changes docInfo and adds an argument nobody passed in.
    const IDFile echo = Script("echo.py", "result = json.dumps({'names': list(args), 'args': args, "
                                          "'interaction': request.get('userInteraction')})\n" +
                                              Reply("'result': result, 'arguments': {'docInfo': 'changed ' + "
                                                    "args['docInfo'], 'extra': 'x'}"));
    Host::Database* document = Host::Runtime::Current()->Documents().NewDocument(PMString("Doc"));
    const UID story = document->NewUID(kTextStoryBoss);
    InterfacePtr<IPMUnknown> storyObject(document, story, IID_ITEXTMODEL);

    std::string settings = "{\"keepFonts\":false}";
    std::string info = "{\"title\":\"T\"}";
    PMString error;
    // What the store held stays in it, before the ten.
    ASSERT_EQ(RunScriptAgent(echo, "getDialogSelection", kFalse, PMString("1399RA"),
                             InterfacePtr<IPMUnknown>(document, document->GetRootUID(), IID_IDOCUMENT),
                             storyObject, settings, info, error),
              kScriptAgentSucceeded)
        << error.GetUTF8String();
    // The info comes back through the docInfo argument, while the result text replaces the
    // settings.
    EXPECT_EQ(info, "changed {\"title\":\"T\"}");
    // The settings and the info are JSON carried as text, so their quotes appear escaped inside
    // the outer JSON.
    const std::string expected =
        "{\"names\": [\"kept\", \"pluginName\", \"pluginVersion\", \"serviceName\", \"presetsFolder\", "
        "\"dataFolder\", "
        "\"docSettings\", \"docInfo\", \"activeDocumentID\", \"storyID\", \"method\"], \"args\": {\"kept\": "
        "\"before\", "
        "\"pluginName\": "
        "\"Veltro\", \"pluginVersion\": \"4.0.1\", \"serviceName\": \"Google Docs\", \"presetsFolder\": \"" +
        DataFolder() + "/Import Options\", \"dataFolder\": \"" + DataFolder() +
        "\", \"docSettings\": \"{\\\"keepFonts\\\":false}\", \"docInfo\": \"{\\\"title\\\":\\\"T\\\"}\", "
        "\"activeDocumentID\": \"1\", \"storyID\": \"" +
        std::to_string(story.Get()) +
        "\", \"method\": \"getDialogSelection\"}, \"interaction\": \"neverInteract\"}";
    EXPECT_EQ(settings, expected);
    // No test code made this folder; the run itself did.
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder() + "/Import Options"));
    ExpectRestored();

    // With user interface; without document or story the IDs are empty.
    ASSERT_EQ(RunScriptAgent(echo, "m", kTrue, PMString("gdocs"), nil, nil, settings, info, error),
              kScriptAgentSucceeded);
    // The first run's output went in as docSettings and is nested in this text, but its quotes are
    // escaped there, so the search can match only the arguments of the second run.
    EXPECT_NE(settings.find("\"activeDocumentID\": \"\", \"storyID\": \"\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"interaction\": \"interactWithAll\""), std::string::npos) << settings;
    ExpectRestored();
}

TEST_F(ScriptAgentTest, FailuresAndEmptyResultsAreToldApart)
{
    struct Case
    {
        const char* name;
        std::string body;
        int32 result;
        const char* error;
        const char* settings; // after the run; it starts as "in"
    };
    // Settings change only on success: a None result is a failure without a message, while an
    // empty text is a success that empties them. The full stop at the end of a script's own error
    // is dropped. An uncaught exception is reported by its last line, and a nonzero exit status
    // outweighs a success reply, so the 'x' is not taken over.
    const Case cases[] = {
        {"a failing script", Reply("'error': 'The dialog broke.'") + "sys.exit(1)\n", kScriptAgentFailed,
         "The dialog broke", "in"},
        {"a script that returns nothing", Reply("'result': None, 'arguments': {}"), kScriptAgentFailed, "",
         "in"},
        {"a script that returns the empty text", Reply("'result': '', 'arguments': {}"),
         kScriptAgentSucceeded, "", ""},
        {"a result that is no text", Reply("'result': [['a', 'b']]"), kScriptDataWrongTypeError, "", "in"},
        {"a script that raises", "raise RuntimeError('boom')\n", kScriptAgentFailed, "RuntimeError: boom",
         "in"},
        {"a success reply with a failing exit", Reply("'result': 'x'") + "sys.exit(3)\n", kScriptAgentFailed,
         "The script ended with status 3", "in"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        std::string settings = "in";
        std::string info = "info";
        PMString error;
        // The counter gives each case a script file of its own.
        const IDFile script = Script("case" + std::to_string(n++) + ".py", c.body);
        EXPECT_EQ(RunScriptAgent(script, "m", kFalse, PMString("s"), nil, nil, settings, info, error),
                  c.result)
            << c.name;
        EXPECT_EQ(error.GetUTF8String(), c.error) << c.name;
        EXPECT_EQ(settings, c.settings) << c.name;
        ExpectRestored();
    }
    std::string settings, info;
    PMString error;
    // A script that does not exist has its own result code, distinct from one that ran and failed.
    EXPECT_EQ(RunScriptAgent(IDFile(fHome.Path() + "/none.py"), "m", kFalse, PMString("s"), nil, nil,
                             settings, info, error),
              kScriptAgentFileMissing);
    ExpectRestored();
}

TEST_F(ScriptAgentTest, TheFoldersAreMadeWhenMissing)
{
    PMString data;
    EXPECT_EQ(GetDataFolder(data), kNoError);
    EXPECT_EQ(data.GetUTF8String(), DataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
    PMString presets;
    EXPECT_TRUE(GetPresetsFolder(presets));
    EXPECT_EQ(presets.GetUTF8String(), DataFolder() + "/Import Options");
    EXPECT_TRUE(GetPresetsFolder(presets)) << "and found when there";

    // This remove takes away only an empty folder, which it still is here. A plain file then
    // occupies the name, so the folder cannot be made; the path is filled in even though the call
    // reports failure.
    std::filesystem::remove(DataFolder() + "/Import Options");
    std::ofstream(DataFolder() + "/Import Options") << "a file";
    EXPECT_FALSE(GetPresetsFolder(presets));
    EXPECT_EQ(presets.GetUTF8String(), DataFolder() + "/Import Options");
}

TEST(ScriptAgentPath, TheMethodNameIsCutTo63Bytes)
{
    // The suffix .getScriptPath is cut together with the name: 60 bytes leave room for .ge, and 70
    // leave none, so only the first 63 bytes of the name remain.
    EXPECT_EQ(ScriptAgentPathMethod("gdocs"), "gdocs.getScriptPath");
    const std::string sixty(60, 's');
    EXPECT_EQ(ScriptAgentPathMethod(sixty), sixty + ".ge");
    EXPECT_EQ(ScriptAgentPathMethod(std::string(70, 'x')), std::string(63, 'x'));
}

class ScriptAgentPathTest : public BackEndTest
{
};

class Progress : public RLRemoteServiceProgress
{
};

TEST_F(ScriptAgentPathTest, ThePathComesFromTheBackEndOrNothingChanges)
{
    UseHome(Embed("script_paths"));
    const std::string sixty(60, 's');
    IDFile file;
    Progress progress;
    ASSERT_TRUE(FetchScriptAgentPath(file, sixty, "place", &progress));
    // The shortened method name shows up in the path, which proves that the cut name is what the
    // back end was called with.
    EXPECT_EQ(file.GetUTF8Path(), "/nowhere/" + sixty + ".ge/place.py");

    // A known path is set first, so that a failed fetch can be seen to leave the file as it was.
    file.SetPath("/kept");
    EXPECT_FALSE(FetchScriptAgentPath(file, "gdocs", "number", &progress)) << "a result that is no text";
    EXPECT_EQ(file.GetUTF8Path(), "/kept");
    // A fresh progress object, so the code read below can only come from this call. It is
    // JSON-RPC's code for invalid parameters.
    Progress failed;
    EXPECT_FALSE(FetchScriptAgentPath(file, "gdocs", "missing", &failed));
    EXPECT_EQ(file.GetUTF8Path(), "/kept");
    EXPECT_EQ(failed.code, -32602);
}

TEST_F(ScriptAgentPathTest, TheBackEndsOwnOptionsScriptRunsThroughTheHost)
{
    UseLaidOutBackEnd();
    TempFolder home;
    ScopedEnvironment environment;
    // Set before the host starts, as in the other fixture, so the run stays out of the user's real
    // folders.
    environment.Set("XDG_CONFIG_HOME", home.Path());
    Host::RuntimeOptions options;
    options.messageSink = [](const std::string&) {};
    ASSERT_NE(Host::Runtime::Start(options), nullptr);
    IDFile script;
    Progress progress;
    ASSERT_TRUE(FetchScriptAgentPath(script, "gdocs", "getDefaultSettings", &progress))
        << progress.message.GetUTF8String();
    EXPECT_EQ(script.GetFileName(), "getDefaultSettings.py");
    std::string settings = "{\"keepFonts\":false}";
    std::string info;
    PMString error;
    EXPECT_EQ(RunScriptAgent(script, "getDefaultSettings", kFalse, PMString("gdocs"), nil, nil, settings,
                             info, error),
              kScriptAgentSucceeded)
        << error.GetUTF8String();
    // The option passed in keeps its value false, and the two that were absent are added as true.
    EXPECT_EQ(settings, "{\"keepFonts\":false,\"keepLinks\":true,\"keepStyles\":true}");
    Host::Runtime::Stop();
}
} // namespace
