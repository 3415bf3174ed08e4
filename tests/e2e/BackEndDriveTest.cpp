// The core's first calls through the embedded interpreter, against a store that the back end's
// command-line tool made and changes, as a remote collaborator would.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "EndToEndFixture.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcSync.h"
#include "support/DriveTool.h"
#include "support/TempFolder.h"

using RiloInternal::BackEndBridge;

namespace
{
const char* const kTitle = "Caf\u00e9 notes \u2014 draft";
const char* const kFirst = "The first paragraph holds more than thirty bytes of text.";
const char* const kSecond = "A second one: na\u00efve caf\u00e9 prices in \u20ac.";

JsonValue StringValue(const std::string& text)
{
    JsonValue value;
    value.SetString(text.data(), static_cast<int64>(text.size()));
    return value;
}

JsonValue Params(std::initializer_list<std::pair<const char*, std::string>> members)
{
    JsonValue params(kJsonObject);
    for (const auto& [key, text] : members)
        params.GetOrAddMember(key) = StringValue(text);
    return params;
}

std::string String(const JsonValue& value)
{
    return std::string(value.GetString());
}

// The text of each paragraph of a raw Google document, in order.
std::vector<std::string> ParagraphTexts(const JsonValue& raw)
{
    std::vector<std::string> texts;
    for (const JsonValue& block : raw.FindMember("body").FindMember("content"))
    {
        if (!block.HasMember("paragraph"))
            continue;
        std::string text;
        for (const JsonValue& element : block.FindMember("paragraph").FindMember("elements"))
            text += element.FindMember("textRun").FindMember("content").GetString();
        texts.push_back(text);
    }
    return texts;
}
} // namespace

// The back end takes its store from its environment, which the interpreter copies when it
// starts: each test sets it while no interpreter runs and puts it back once the base class has
// shut the interpreter down again, so every test (also when all run in one process) has a
// store of its own and the other tests keep the environment they had. One store for the whole
// program would be shared by the tests CTest runs at once, and "expire" ends every session in it.
class BackEndDriveTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fScratch.IsValid());
        RequestBackEndShutdown();
        ASSERT_TRUE(WaitUntil([] { return !BackEndBridge::Instance().Host().IsInterpreterLoaded(); }))
            << "the back end must start after its settings are in place";
        fEnvironment.Set("OSTREL_STORE", fStore);
        fEnvironment.Set("OSTREL_SETTINGS", fScratch.Path() + "/settings.json");
        fEnvironment.Set("OSTREL_ANSWERS", fScratch.Path() + "/answers.json");
        EndToEndTest::SetUp();
    }

    JsonValue Call(const char* method, const JsonValue& params)
    {
        RecordingProgress progress;
        JsonRpcExchange exchange = CallJsonRpcSync(method, params, &progress);
        EXPECT_TRUE(IsReplySuccess(exchange.reply))
            << method << ": " << progress.code << " " << progress.message.GetUTF8String();
        return exchange.reply.FindMember("result");
    }

    // The error code, with the message for the caller to look at.
    int32 Failure(const char* method, const JsonValue& params, std::string* message = nullptr)
    {
        RecordingProgress progress;
        JsonRpcExchange exchange = CallJsonRpcSync(method, params, &progress);
        EXPECT_FALSE(IsReplySuccess(exchange.reply)) << method;
        EXPECT_EQ(progress.code, GetReplyErrorCode(exchange.reply)) << method;
        if (message)
            *message = progress.message.GetUTF8String();
        return GetReplyErrorCode(exchange.reply);
    }

    std::string LogIn()
    {
        const JsonValue session = Call("gdocs.login", Params({{"user", ""}, {"password", ""}}));
        EXPECT_EQ(String(session.FindMember("account")), "user@example.test");
        return String(session.FindMember("sessionId"));
    }

    TempFolder fScratch;
    std::string fStore = fScratch.Path() + "/Caf\u00e9 drive";
    DriveTool fDrive{std::string(VELTRO_OSTREL_HOME) + "/tools/ostrel-drive", fStore, fScratch.Path()};

private:
    ScopedEnvironment fEnvironment;
};

TEST_F(BackEndDriveTest, CollaboratorsDocumentReachesTheCoreWithItsMetadataAndContent)
{
    const std::string id = fDrive.Line({"create", kTitle, "--paragraph", kFirst, "--paragraph", kSecond});
    ASSERT_EQ(id.size(), 44u) << fDrive.Run({"list"}).err;
    EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-"),
              std::string::npos);
    const JsonValue made = Json(fDrive.Run({"show", id, "--format", "meta"}).out);
    const std::string stamp = String(made.FindMember("revisionId"));
    ASSERT_FALSE(stamp.empty());

    const std::string session = LogIn();
    const std::string uri = "document:" + id;
    const JsonValue meta = Call("gdocs.getmetadata", Params({{"sessionid", session}, {"uri", uri}}));
    EXPECT_EQ(String(meta.FindMember("uri")), uri);
    EXPECT_EQ(String(meta.FindMember("id")), id);
    EXPECT_EQ(String(meta.FindMember("type")), "document");
    EXPECT_EQ(String(meta.FindMember("title")), kTitle);
    EXPECT_EQ(String(meta.FindMember("editURL")), "https://docs.google.com/document/d/" + id + "/edit");
    EXPECT_EQ(String(meta.FindMember("stamp")), stamp);
    EXPECT_EQ(String(meta.FindMember("revision")), stamp);
    EXPECT_EQ(meta.FindMember("trashed").GetKind(), kJsonFalse);

    const JsonValue download = Call("gdocs.downloadraw", Params({{"sessionid", session}, {"uri", uri}}));
    EXPECT_EQ(String(download.FindMember("metadata").FindMember("stamp")), stamp);
    const JsonValue raw = Json(String(download.FindMember("content")));
    EXPECT_EQ(String(raw.FindMember("documentId")), id);
    EXPECT_EQ(String(raw.FindMember("title")), kTitle);
    EXPECT_EQ(String(raw.FindMember("revisionId")), stamp);
    EXPECT_EQ(ParagraphTexts(raw),
              (std::vector<std::string>{std::string(kFirst) + "\n", std::string(kSecond) + "\n"}));
    const JsonValue docInfo = Json(String(download.FindMember("docInfo")));
    EXPECT_EQ(String(docInfo.FindMember("type")), "document");
    EXPECT_EQ(String(docInfo.FindMember("id")), id);

    // The collaborator edits: the next calls see the new revision under a new stamp.
    ASSERT_EQ(fDrive.Run({"edit", id, "1", "An edited second paragraph, long enough."}).exitStatus, 0);
    const JsonValue edited = Call("gdocs.getmetadata", Params({{"sessionid", session}, {"uri", uri}}));
    const std::string newStamp = String(edited.FindMember("stamp"));
    EXPECT_NE(newStamp, stamp);
    EXPECT_EQ(newStamp,
              String(Json(fDrive.Run({"show", id, "--format", "meta"}).out).FindMember("revisionId")));
    EXPECT_EQ(String(edited.FindMember("modifiedBy").FindMember("name")), "A Collaborator");
    const JsonValue again = Call("gdocs.downloadraw", Params({{"sessionid", session}, {"uri", uri}}));
    EXPECT_EQ(
        ParagraphTexts(Json(String(again.FindMember("content")))),
        (std::vector<std::string>{std::string(kFirst) + "\n", "An edited second paragraph, long enough.\n"}));
}

TEST_F(BackEndDriveTest, UnknownDocumentsAndExpiredSessionsAnswerTheCodesTheCoreReads)
{
    const std::string id = fDrive.Line({"create", "Known", "--paragraph", kFirst});
    ASSERT_EQ(id.size(), 44u);
    const std::string unknown(44, 'Z');
    const std::string session = LogIn();

    struct Case
    {
        std::string uri;
        int32 code;
        const char* message;
    };
    const Case cases[] = {
        {unknown, -32006, nullptr},
        {"autodetect:" + unknown, -32006, nullptr},
        // A typed path answers the Drive API's 404, which the link status recognises.
        {"document:" + unknown, -32603, "returned \"File not found: ZZZZ"},
    };
    for (const Case& c : cases)
    {
        std::string message;
        EXPECT_EQ(Failure("gdocs.getmetadata", Params({{"sessionid", session}, {"uri", c.uri}}), &message),
                  c.code)
            << c.uri;
        if (c.message)
        {
            EXPECT_NE(message.find(c.message), std::string::npos) << c.uri << ": " << message;
        }
    }

    ASSERT_EQ(fDrive.Line({"expire"}), "1 session expired");
    for (const char* method : {"gdocs.getmetadata", "gdocs.downloadraw"})
        EXPECT_EQ(Failure(method, Params({{"sessionid", session}, {"uri", "document:" + id}})), -32002)
            << method;
    // A new log-in is the way back.
    const std::string renewed = LogIn();
    EXPECT_NE(renewed, session);
    EXPECT_EQ(String(Call("gdocs.getmetadata", Params({{"sessionid", renewed}, {"uri", "document:" + id}}))
                         .FindMember("id")),
              id);
}

// The host runs in the C locale; names are UTF-8 all the same: the back end's own folder, its
// store (the fixture's has a non-ASCII name) and the files that requests name.
TEST_F(BackEndDriveTest, FolderAndFileNamesBeyondAsciiReachTheBackEndIntact)
{
    namespace fs = std::filesystem;
    // Kept, like every test home: the sanitizers read the interpreter library by this path at exit.
    const fs::path folder =
        fs::path(VELTRO_BINARY_DIR) / "test-homes" / std::to_string(getpid()) / "R\u00e9sum\u00e9 \u20ac";
    fs::create_directories(folder);
    const fs::path home = folder / "ostrel";
    if (!fs::is_symlink(home))
        fs::create_directory_symlink(VELTRO_OSTREL_HOME, home);
    SetBackEndHome(WideString(home.c_str()));

    const JsonValue script = Call("gdocs.getScriptPath", Params({{"action", "place"}}));
    EXPECT_EQ(String(script), (home / "scripts" / "place.py").string());
    EXPECT_TRUE(fs::is_regular_file(String(script)));

    const std::string id = fDrive.Line({"create", "Story", "--paragraph", kFirst});
    ASSERT_EQ(id.size(), 44u);
    const fs::path pdf = fs::path(fScratch.Path()) / "\u00c9preuve \u2116 1.pdf";
    std::ofstream(pdf) << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    const std::string session = LogIn();
    const std::string uri = "document:" + id;
    EXPECT_EQ(String(Call("gdocs.exportCompanionPDF", Params({{"sessionid", session},
                                                              {"title", "Story"},
                                                              {"uri", uri},
                                                              {"mediaFilePath", pdf.string()},
                                                              {"companionID", id}}))),
              id);
    EXPECT_EQ(String(Call("gdocs.findCompanionPDF",
                          Params({{"sessionid", session}, {"uri", uri}, {"companionID", id}})))
                  .rfind("https://drive.google.com/file/d/", 0),
              0u);
}
