#include <functional>
#include <string>
#include <vector>

#include "ScriptedBackEnd.h"
#include "URIList.h"
#include "bridge/RLRemoteServiceAsyncToken.h"
#include "model/VeltroID.h"
#include "remote/LinkURI.h"
#include "remote/VTGDocsRemoteService.h"
#include "remote/VTRemoteAsset.h"

namespace
{
const std::string kLink = "VTGDocs://user@example.test@/document:ID?name=Doc";

URI Link(const std::string& text = kLink)
{
    URI uri;
    SetURIFromUtf8(uri, text);
    return uri;
}

std::string Utf8(const UnicodeSavvyString& text)
{
    return text.GetUTF8String();
}

class GDocsServiceCalls : public ScriptedBackEndTest
{
protected:
    VTGDocsRemoteService fService{nullptr};
    QuietProgress fProgress;
};
} // namespace

TEST_F(GDocsServiceCalls, EveryCallSendsItsParamsInTheirOrder)
{
    Answer("[]");
    const CountedBlockPtr a = BlockOfText("A-block"), b = BlockOfText("B-block"), c = BlockOfText("C-block");
    const WideString session("S");
    VTRemoteAsset record;
    std::string text;
    URIList impending;
    for (const char* path : {"document:A", "spreadsheet:B?gid=1", "docx:C?tab=t"})
    {
        URI uri;
        BuildLinkURI(uri, "x", path, "N", "https://docs.google.com/x");
        impending.Append(uri);
    }
    struct Case
    {
        std::function<void()> call;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[&]
         {
             WideString account("a@b.test"), sessionID;
             fService.Login(account, WideString("pw"), &fProgress, sessionID);
         },
         R"(gdocs.login {"user":"a@b.test","password":"pw"})"},
        {[&] { fService.GetMetadata(record, session, Link(), &fProgress); },
         R"(gdocs.getmetadata {"sessionid":"S","uri":"document:ID","switchOutCount":0})"},
        {[&] { fService.GetMetadata(record, session, Link("file:///tmp/a%20b.gdoc"), &fProgress); },
         R"(gdocs.getmetadata {"sessionid":"S","uri":"file:///tmp/a%20b.gdoc","switchOutCount":0})"},
        {[&] { fService.DownloadRaw(record, text, session, Link(), &fProgress); },
         R"(gdocs.downloadraw {"sessionid":"S","uri":"document:ID"})"},
        {[&] { fService.ConvertRawToICML(a.get(), R"({"type":"document"})", "", &fProgress); },
         R"(gdocs.raw2icml {"content":"A-block","docInfo":{"type":"document"}})"},
        {[&] { fService.ConvertICMLToRaw(text, a.get(), "{}", &fProgress); },
         R"(gdocs.icml2raw {"content":"A-block","options":{}})"},
        {[&]
         {
             fService.TransMergify(a.get(), b.get(), c.get(), "Remote", "blue", "Local", "green", "", "red",
                                   "{}", "", session, &fProgress);
         },
         R"(gdocs.transmergify {"base":"A-block","doc1":"B-block","doc2":"C-block","sessionid":"S",)"
         R"("importoptions":{},"doc1user":{"name":"Remote","color":"blue"},"doc2user":{"name":"Local","color":"green"}})"},
        {[&]
         {
             fService.TransMergify(a.get(), b.get(), c.get(), "R", "1", "L", "2", "Veltro", "[255,0,0]", "",
                                   R"({"m":1})", session, &fProgress);
         },
         R"(gdocs.transmergify {"base":"A-block","doc1":"B-block","doc2":"C-block","sessionid":"S",)"
         R"("mergeoptions":{"m":1},"doc1user":{"name":"R","color":"1"},"doc2user":{"name":"L","color":"2"},)"
         R"("conflictuser":{"name":"Veltro","color":"[255,0,0]"}})"},
        {[&]
         {
             fService.TransMergifyAndUpload(session, Link(), a.get(), b.get(), "{}", R"({"keepFonts":false})",
                                            "", &fProgress, record);
         },
         R"(gdocs.transmergifyandupload {"sessionid":"S","uri":"document:ID","base":"A-block","doc1":"B-block",)"
         R"("docInfo":{},"importoptions":{"keepFonts":false}})"},
        {[&]
         {
             fService.UploadNewDocument(session, WideString("Title"), WideString("Drafts/2026"), c.get(), "",
                                        "{}", &fProgress, record);
         },
         R"(gdocs.uploadnew {"sessionid":"S","title":"Title","content":"C-block","folder":"Drafts/2026",)"
         R"("importoptions":{}})"},
        {[&]
         {
             fService.ExportCompanionPDF(session, Link(), &fProgress, IDFile("/tmp/story.pdf"),
                                         WideString("Story"), &text);
         },
         R"(gdocs.exportCompanionPDF {"sessionid":"S","title":"Story","uri":"document:ID",)"
         R"("mediaFilePath":"/tmp/story.pdf","companionID":"ID"})"},
        {[&]
         { fService.FindCompanionPDF(session, Link("VTGDocs://a@/spreadsheet:X?gid=2"), &fProgress, &text); },
         R"(gdocs.findCompanionPDF {"sessionid":"S","uri":"spreadsheet:X?gid=2","companionID":"X?gid=2"})"},
        {[&] { fService.FindCompanionPDF(session, Link("VTGDocs://a@/bare"), &fProgress, &text); },
         R"(gdocs.findCompanionPDF {"sessionid":"S","uri":"bare","companionID":"bare"})"},
        {[&]
         {
             IDFile script;
             fService.GetScriptAgentPath(script, "place", &fProgress);
         },
         R"(gdocs.getScriptPath {"action":"place"})"},
    };
    for (const Case& c : cases)
    {
        c.call();
        EXPECT_EQ(LastCall(), c.expected);
    }

    // The asynchronous request: impending URIs from the last to the first, the time as ISO text.
    std::unique_ptr<RLRemoteServiceAsyncToken> token(
        fService.StartGetMetadata(Link(), ParseIsoTime("2026-05-06T10:20:30.123Z"),
                                  WideString("R1#fp=sheet1:00ff00ff00ff00ff"), &impending, session));
    ASSERT_NE(token, nullptr);
    while (!token->IsDone())
        fService.PollRequests();
    EXPECT_EQ(LastCall(),
              R"(gdocs.getmetadata {"sessionid":"S","uri":"document:ID",)"
              R"("lastModified":"2026-05-06T10:20:30.123Z","stamp":"R1#fp=sheet1:00ff00ff00ff00ff",)"
              R"("impendingURIs":["docx:C?tab=t","spreadsheet:B?gid=1","document:A"],"switchOutCount":0})");
    const URIList none;
    for (const URIList* list : {static_cast<const URIList*>(nullptr), &none})
    {
        token.reset(fService.StartGetMetadata(Link(), kNoTime, WideString(), list, session));
        ASSERT_NE(token, nullptr);
        while (!token->IsDone())
            fService.PollRequests();
        EXPECT_EQ(LastCall(), R"(gdocs.getmetadata {"sessionid":"S","uri":"document:ID","lastModified":"",)"
                              R"("stamp":"","switchOutCount":0})");
    }
    // Without any session nothing is sent.
    const size_t sent = Requests().size();
    EXPECT_EQ(fService.StartGetMetadata(Link(), kNoTime, WideString(), nullptr, WideString()), nullptr);
    EXPECT_EQ(Requests().size(), sent);
}

TEST_F(GDocsServiceCalls, ResumeMessagesCountAsSwitchesOut)
{
    Answer(R"([{"method": "gdocs.getmetadata", "reply": {"result": {"uri": "document:ID"}}}])");
    for (int32 message : {258, 257, 258, 3597, 1})
        fService.HandleAppMessage(message);
    VTRemoteAsset record;
    ASSERT_TRUE(fService.GetMetadata(record, WideString("S"), Link(), &fProgress));
    EXPECT_EQ(LastCall(), R"(gdocs.getmetadata {"sessionid":"S","uri":"document:ID","switchOutCount":3})");
}

TEST_F(GDocsServiceCalls, LoginTakesTheSessionAndTheAccountTheBackEndReports)
{
    struct Case
    {
        std::string result;
        bool success;
        std::string account, sessionID;
    };
    const std::vector<Case> cases = {
        {R"({"sessionId": "SID", "account": "real@example.test"})", true, "real@example.test", "SID"},
        {R"({"sessionId": "SID"})", true, "given@example.test", "SID"},
        {R"({"sessionId": "SID", "account": 5})", true, "given@example.test", "SID"},
        {R"({"account": "real@example.test"})", false, "given@example.test", ""},
        {R"({"sessionId": 17})", false, "given@example.test", ""},
        {R"("SID")", false, "given@example.test", ""},
    };
    for (const Case& c : cases)
    {
        Answer(R"([{"method": "gdocs.login", "reply": {"result": )" + c.result + "}}]");
        WideString account("given@example.test"), sessionID;
        EXPECT_EQ(fService.Login(account, WideString(""), &fProgress, sessionID), c.success) << c.result;
        EXPECT_EQ(Utf8(account), c.account) << c.result;
        EXPECT_EQ(Utf8(sessionID), c.sessionID) << c.result;
        EXPECT_EQ(fProgress.code, c.success ? kRemoteServiceNoStatus : -33000) << c.result;
        EXPECT_EQ(Utf8(fProgress.message), c.success ? "" : "BE: no sessionId in result") << c.result;
    }
    Answer(
        R"([{"method": "gdocs.login", "reply": {"error": {"code": -32008, "message": "Log-in refused"}}}])");
    WideString account("a"), sessionID;
    EXPECT_FALSE(fService.Login(account, WideString("bad"), &fProgress, sessionID));
    EXPECT_EQ(fProgress.code, -32008);
    EXPECT_EQ(Utf8(fProgress.message), "Log-in refused");
}

// A document comes back as the reply string's own block; a short string kept inline in the
// JSON value has none and is no document.
TEST_F(GDocsServiceCalls, DocumentResultsAreTheReplysOwnBlocks)
{
    struct Case
    {
        std::string resultText;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {R"("<Document>abcdefghijklmnopqrstuvwx</Document>")",
         "<Document>abcdefghijklmnopqrstuvwx</Document>"},
        {R"("short ICML text of 29 bytes!")", "(null)"},
        {R"("short ICML text of 29 \u0062ytes")", "short ICML text of 29 bytes"},
        {R"({"content": "<Document/>"})", "(null)"},
        {"null", "(null)"},
    };
    const CountedBlockPtr raw = BlockOfText("{\"body\":{}}");
    for (const Case& c : cases)
    {
        Answer("[" + ResultTextRule("gdocs.raw2icml", c.resultText) + "]");
        const CountedBlockPtr icml(fService.ConvertRawToICML(raw.get(), "", "", &fProgress));
        EXPECT_EQ(TextOfBlock(icml), c.expected) << c.resultText;
        EXPECT_EQ(fProgress.code, c.expected == "(null)" ? kVTUnexpectedReplyError : kRemoteServiceNoStatus)
            << c.resultText;
    }
}

TEST_F(GDocsServiceCalls, RepliesWithoutTheMembersANeedsAreUnexpected)
{
    const std::string metadata = R"({"uri": "document:ID", "title": "New"})";
    const std::string content =
        R"("{\"documentId\": \"ID\", \"body\": {\"content\": []}, \"title\": \"New\"}")";
    struct Case
    {
        std::string method, result;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"gdocs.downloadraw",
         R"({"metadata": )" + metadata + R"(, "content": )" + content + R"(, "docInfo": "{}"})", true},
        {"gdocs.downloadraw", R"({"metadata": )" + metadata + "}", false},
        {"gdocs.downloadraw", R"({"metadata": "x", "content": )" + content + "}", false},
        {"gdocs.downloadraw", R"({"metadata": )" + metadata + R"(, "content": "short"})", false},
        {"gdocs.downloadraw", content, false},
        {"gdocs.transmergifyandupload", R"({"metadata": )" + metadata + R"(, "content": )" + content + "}",
         true},
        {"gdocs.transmergifyandupload", R"({"content": )" + content + "}", false},
        {"gdocs.uploadnew", R"({"metadata": )" + metadata + R"(, "content": )" + content + "}", true},
        {"gdocs.uploadnew", R"({"metadata": )" + metadata + R"(, "content": 3})", false},
    };
    const CountedBlockPtr doc = BlockOfText("{}");
    for (const Case& c : cases)
    {
        Answer("[" + ResultTextRule(c.method, c.result) + "]");
        VTRemoteAsset record;
        record.title = WideString("before");
        std::string docInfo = "before";
        CountedBlockPtr block;
        if (c.method == "gdocs.downloadraw")
            block.reset(fService.DownloadRaw(record, docInfo, WideString("S"), Link(), &fProgress));
        else if (c.method == "gdocs.uploadnew")
            block.reset(fService.UploadNewDocument(WideString("S"), WideString("New"), WideString(),
                                                   doc.get(), "", "", &fProgress, record));
        else
            block.reset(fService.TransMergifyAndUpload(WideString("S"), Link(), doc.get(), doc.get(), "", "",
                                                       "", &fProgress, record));
        EXPECT_EQ(block != nullptr, c.taken) << c.method << " " << c.result;
        EXPECT_EQ(Utf8(record.title), c.taken ? "New" : "before") << c.result;
        EXPECT_EQ(fProgress.code, c.taken ? kRemoteServiceNoStatus : kVTUnexpectedReplyError) << c.result;
        if (c.method == "gdocs.downloadraw")
        {
            EXPECT_EQ(docInfo, c.taken ? "{}" : "before") << c.result;
        }
    }

    // The ICML-to-raw reply's content and docInfo.
    Answer("[" + ResultTextRule("gdocs.icml2raw", R"({"content": )" + content + R"(, "docInfo": 7})") + "]");
    std::string docInfo = "before";
    const CountedBlockPtr raw(fService.ConvertICMLToRaw(docInfo, doc.get(), "", &fProgress));
    EXPECT_NE(raw.get(), nullptr);
    EXPECT_EQ(docInfo, "");
    Answer("[" + ResultTextRule("gdocs.icml2raw", content) + "]");
    EXPECT_EQ(fService.ConvertICMLToRaw(docInfo, doc.get(), "", &fProgress), nullptr);
    EXPECT_EQ(fProgress.code, kVTUnexpectedReplyError);

    // Companion texts are always assigned: the result on success, empty otherwise.
    std::string id = "before";
    Answer(R"([{"method": "gdocs.exportCompanionPDF", "reply": {"result": "ID"}}])");
    EXPECT_TRUE(fService.ExportCompanionPDF(WideString("S"), Link(), &fProgress, IDFile("/p.pdf"),
                                            WideString(), &id));
    EXPECT_EQ(id, "ID");
    Answer(R"([{"method": "gdocs.exportCompanionPDF", "reply": {"result": 12}}])");
    EXPECT_FALSE(fService.ExportCompanionPDF(WideString("S"), Link(), &fProgress, IDFile("/p.pdf"),
                                             WideString(), &id));
    EXPECT_EQ(id, "");
    EXPECT_EQ(fProgress.code, kVTUnexpectedReplyError);
    id = "before";
    Answer(R"([{"method": "gdocs.findCompanionPDF", "reply": {"result": ""}}])");
    EXPECT_FALSE(fService.FindCompanionPDF(WideString("S"), Link(), &fProgress, &id));
    EXPECT_EQ(id, "");
    EXPECT_EQ(fProgress.code, kRemoteServiceNoStatus);
}

TEST_F(GDocsServiceCalls, BackEndErrorsAreLeftInTheProgress)
{
    Answer(
        R"([{"method": "gdocs.getmetadata", "reply": {"error": {"code": -32006, "message": "Document not found"}}},
               {"method": "gdocs.downloadraw", "reply": {"error": {"code": -32007, "message": "busy"}}},
               {"method": "gdocs.raw2icml", "reply": {"error": {"code": -32602, "message": "Invalid params: x"}}},
               {"method": "gdocs.findCompanionPDF", "reply": {"error": {"code": -32002, "message": "No session"}}}])");
    VTRemoteAsset record;
    record.title = WideString("before");
    EXPECT_FALSE(fService.GetMetadata(record, WideString("S"), Link(), &fProgress));
    EXPECT_EQ(fProgress.code, -32006);
    EXPECT_EQ(Utf8(fProgress.message), "Document not found");
    EXPECT_EQ(Utf8(record.title), "before");
    std::string docInfo;
    EXPECT_EQ(fService.DownloadRaw(record, docInfo, WideString("S"), Link(), &fProgress), nullptr);
    EXPECT_EQ(fProgress.code, -32007);
    const CountedBlockPtr raw = BlockOfText("{}");
    EXPECT_EQ(fService.ConvertRawToICML(raw.get(), "", "", &fProgress), nullptr);
    EXPECT_EQ(fProgress.code, -32602);
    std::string url = "before";
    EXPECT_FALSE(fService.FindCompanionPDF(WideString("S"), Link(), &fProgress, &url));
    EXPECT_EQ(fProgress.code, -32002);
    EXPECT_EQ(url, "");

    // The entry function itself fails: the bridge's error, with the exception's text.
    Answer(R"([{"method": "gdocs.login", "raise": "the drive is unreachable"}])");
    WideString account, sessionID;
    EXPECT_FALSE(fService.Login(account, WideString(""), &fProgress, sessionID));
    EXPECT_EQ(fProgress.code, kBackEndRequestFailedError);
    EXPECT_NE(Utf8(fProgress.message).find("the drive is unreachable"), std::string::npos)
        << Utf8(fProgress.message);
    EXPECT_TRUE(sessionID.IsEmpty());
}

TEST_F(GDocsServiceCalls, AnAsynchronousReplyKeepsTheLinksAccountForTheSameDocument)
{
    struct Case
    {
        std::string link, replyURI, account;
    };
    const std::vector<Case> cases = {
        {"VTGDocs://placer@example.test@/document:ID", "document:ID", "placer@example.test"},
        {"VTGDocs://placer@example.test@/autodetect:ID", "document:ID", ""},
        {"VTGDocs://@/document:ID", "document:ID", ""},
    };
    for (const Case& c : cases)
    {
        Answer(R"([{"method": "gdocs.getmetadata", "reply": {"result": {"uri": ")" + c.replyURI +
               R"(", "title": "T"}}}])");
        std::unique_ptr<RLRemoteServiceAsyncToken> token(
            fService.StartGetMetadata(Link(c.link), kNoTime, WideString(), nullptr, WideString("S")));
        ASSERT_NE(token, nullptr);
        VTRemoteAsset record;
        RLRemoteServiceStatus status;
        // Not finished yet: the record stays as it is.
        fService.FinishGetMetadata(token.get(), record, &status);
        while (!token->IsDone())
            fService.PollRequests();
        fService.FinishGetMetadata(token.get(), record, &status);
        EXPECT_EQ(record.account, c.account) << c.link;
        EXPECT_EQ(Utf8(record.title), "T") << c.link;
        EXPECT_EQ(status.code, kRemoteServiceNoStatus);
    }
}

// A failed request, or one that its owner cancelled (its reply, had one come, is not read), leaves
// the record as it was and tells why.
TEST_F(GDocsServiceCalls, AFailedOrCancelledAsynchronousRequestLeavesTheRecord)
{
    struct Case
    {
        std::string reply;
        bool cancel;
        int32 code;
    };
    const std::vector<Case> cases = {
        {R"({"error": {"code": -32002, "message": "expired"}})", false, -32002},
        {R"({"result": {"uri": "document:ID", "title": "T"}})", true, kRemoteServiceCancelledError},
    };
    for (const Case& c : cases)
    {
        Answer(R"([{"method": "gdocs.getmetadata", "reply": )" + c.reply + "}]");
        std::unique_ptr<RLRemoteServiceAsyncToken> token(
            fService.StartGetMetadata(Link(), kNoTime, WideString(), nullptr, WideString("S")));
        ASSERT_NE(token, nullptr);
        if (c.cancel)
            token->Cancel();
        while (!token->IsDone())
            fService.PollRequests();
        VTRemoteAsset record;
        record.title = WideString("before");
        RLRemoteServiceStatus status;
        fService.FinishGetMetadata(token.get(), record, &status);
        EXPECT_EQ(status.code, c.code) << c.reply;
        EXPECT_FALSE(status.message.IsEmpty()) << c.reply;
        EXPECT_EQ(Utf8(record.title), "before") << c.reply;
    }
}

// A folder's parents come from the back end: a chain that returns to a folder already seen, or
// never ends, must still give a path.
TEST_F(GDocsServiceCalls, FolderPathsFromTheTopFolderDown)
{
    auto folder = [](const std::string& uri, const std::string& title, const std::string& parents)
    {
        return R"({"method": "gdocs.getmetadata", "uri": ")" + uri + R"(", "reply": {"result": {"uri": ")" +
               uri + R"(", "title": ")" + title + R"(", "folder": )" + parents + "}}}";
    };
    struct Case
    {
        std::string rules;
        bool success;
        std::string path;
    };
    std::string deep = folder("document:ID", "Doc", R"(["F0"])");
    for (int i = 0; i < 150; ++i)
        deep += "," + folder("F" + std::to_string(i), "f", "[\"F" + std::to_string(i + 1) + "\"]");
    const std::string sep = "\xEE\x80\x8B";
    const std::vector<Case> cases = {
        {folder("document:ID", "Doc", R"(["F", "G"])") + "," + folder("F", "Reports", R"(["T"])") + "," +
             folder("T", "My Drive", "[]"),
         true, "My Drive" + sep + "Reports" + sep + "Doc"},
        {folder("document:ID", "Doc", "[]"), true, "Doc"},
        {folder("document:ID", "Doc", R"(["A"])") + "," + folder("A", "A", R"(["B"])") + "," +
             folder("B", "B", R"(["A"])"),
         true, "B" + sep + "A" + sep + "Doc"},
        {folder("document:ID", "Doc", R"(["A"])") + "," + folder("A", "A", R"(["A"])"), true,
         "A" + sep + "Doc"},
        {folder("document:ID", "Doc", R"(["A"])") + "," + folder("A", "A", R"(["document:ID"])"), true,
         "A" + sep + "Doc"},
        {folder("document:ID", "Doc", R"(["A"])") +
             R"(,{"method": "gdocs.getmetadata", "reply": {"error": {"code": -32006, "message": "gone"}}})",
         false, "Doc"},
        {R"({"method": "gdocs.getmetadata", "reply": {"error": {"code": -32002, "message": "expired"}}})",
         false, ""},
    };
    for (const Case& c : cases)
    {
        Answer("[" + c.rules + "]");
        WideString path("stale");
        EXPECT_EQ(fService.GetFolderPath(path, Link(), WideString("S"), &fProgress), c.success) << c.rules;
        EXPECT_EQ(Utf8(path), c.path) << c.rules;
    }
    Answer("[" + deep + "]");
    ForgetRequests();
    WideString path;
    EXPECT_TRUE(fService.GetFolderPath(path, Link(), WideString("S"), &fProgress));
    EXPECT_EQ(path.NumUTF16TextChars(), kVTLongestFolderPath * 2 + 3);
    EXPECT_EQ(Requests().size(), static_cast<size_t>(kVTLongestFolderPath + 1));
}

TEST_F(GDocsServiceCalls, PastedTextsBecomeLinkURIs)
{
    const std::string id = "1aApeQMjyLfKbS-hVZkZhkyYeDjvmiyZQD6yQzPFFKB8";
    URI out;
    fProgress.code = 77;
    // A spreadsheet URL is linked as it is, without asking the back end.
    EXPECT_TRUE(fService.ConvertTextToURI("https://docs.google.com/spreadsheets/d/" + id +
                                              "/edit?authuser=me%40example.test#gid=0",
                                          &fProgress, &out));
    EXPECT_EQ(fProgress.code, kRemoteServiceNoStatus);
    EXPECT_EQ(GetLinkURIResourcePath(out), "spreadsheet:" + id);
    EXPECT_EQ(Utf8(GetLinkURIAccount(out)), "me@example.test");
    // The account's parameter goes; the '?' in front of it stays.
    EXPECT_EQ(Utf8(GetLinkURIEditURL(out)), "https://docs.google.com/spreadsheets/d/" + id + "/edit?#gid=0");
    EXPECT_TRUE(fService.AcceptsURI(out));
    EXPECT_TRUE(Requests().empty());
    // A text document needs the back end, and nobody is logged in: recognised, but no URI.
    for (const std::string& text : {"https://docs.google.com/document/d/" + id + "/edit", id})
    {
        out = Link();
        EXPECT_TRUE(fService.ConvertTextToURI(text, &fProgress, &out)) << text;
        EXPECT_FALSE(out.HasComponent(URI::kScheme)) << text;
        EXPECT_EQ(fProgress.code, kRemoteServiceNoStatus);
        EXPECT_EQ(Utf8(fProgress.message), "");
        EXPECT_TRUE(fService.ConvertTextToURI(text, &fProgress, nullptr));
    }
    // Not recognised: false, the progress left alone.
    fProgress.code = 77;
    for (const std::string& text : {"https://docs.google.com/document/d/" + id + "/view", id + "_",
                                    "https://docs.google.com/document/d/" + id + "/edit?authuser=a%2Fb"})
        EXPECT_FALSE(fService.ConvertTextToURI(text, &fProgress, &out)) << text;
    EXPECT_EQ(fProgress.code, 77);
    EXPECT_FALSE(fService.BuildURIForDocument(out, "", "", "", "", "", &fProgress));
    EXPECT_EQ(fProgress.code, -5);
    EXPECT_EQ(Utf8(fProgress.message), "No document ID for asset");
}

TEST_F(GDocsServiceCalls, LinkURIQuestions)
{
    ClassID id;
    EXPECT_EQ(fService.GetServiceID(id), kVTGDocsRemoteServiceBoss);
    EXPECT_EQ(Utf8(fService.GetServiceName()), "1399GOOG");
    ASSERT_NE(fService.GetRootAsset(), nullptr);
    EXPECT_EQ(Utf8(fService.GetRootAsset()->title), "Google Drive");
    EXPECT_EQ(Utf8(fService.GetRootAsset()->provider), "Google Docs");
    EXPECT_EQ(fService.GetRootAsset()->type, VTRemoteAsset::kFolder);

    URI uri;
    const std::string path = "docx:ID?tab=T", url = "https://docs.google.com/document/d/ID/edit?tab=t.0";
    EXPECT_TRUE(
        fService.BuildURI(uri, WideString("a@example.test"), WideString("Annual report"), &path, &url));
    EXPECT_TRUE(fService.AcceptsURI(uri));
    std::string text;
    EXPECT_TRUE(fService.GetEditURLUTF8(text, uri));
    EXPECT_EQ(text, url);
    EXPECT_TRUE(fService.GetResourcePath(text, uri));
    EXPECT_EQ(text, path);
    PMString shown("> ");
    EXPECT_EQ(Utf8(fService.GetDisplayName(shown, uri)), "> Annual report");
    shown.Clear();
    EXPECT_EQ(Utf8(fService.GetEditURL(shown, uri)), url);
    shown.Clear();
    EXPECT_EQ(Utf8(fService.GetAccountName(shown, uri)), "a@example.test");
    WideString account;
    EXPECT_TRUE(fService.GetURIAccount(account, uri));
    EXPECT_EQ(Utf8(account), "a@example.test");

    EXPECT_TRUE(fService.BuildURI(uri, WideString(), WideString(), nullptr, nullptr));
    EXPECT_EQ(uri.GetURI().GetUTF8String(), "VTGDocs://@/");
    EXPECT_FALSE(fService.AcceptsURI(uri));
    EXPECT_FALSE(fService.GetURIAccount(account, uri));
    EXPECT_FALSE(fService.GetEditURLUTF8(text, uri));
    EXPECT_FALSE(fService.GetResourcePath(text, uri));
    EXPECT_FALSE(fService.AcceptsURI(Link("VTGDocs://a@/document:ID?name=tab\there")));
}
