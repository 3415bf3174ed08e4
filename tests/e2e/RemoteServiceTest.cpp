#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EndToEndFixture.h"
#include "HostRuntime.h"
#include "IK2ServiceProvider.h"
#include "IK2ServiceRegistry.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "URIList.h"
#include "bridge/RLRemoteServiceAsyncToken.h"
#include "model/IVeltroSessionManager.h"
#include "model/VeltroID.h"
#include "plugins/PlugInManager.h"
#include "remote/IVeltroRemoteService.h"
#include "remote/LinkStamps.h"
#include "remote/LinkURI.h"
#include "remote/VTRemoteAsset.h"
#include "support/CountedBlockText.h"
#include "support/DriveTool.h"
#include "support/TempFolder.h"

extern "C" PlugIn* GetPlugIn();

namespace
{
namespace fs = std::filesystem;

std::string Utf8(const UnicodeSavvyString& text)
{
    return text.GetUTF8String();
}

URI Link(const std::string& text)
{
    URI uri;
    SetURIFromUtf8(uri, text);
    return uri;
}

class QuietProgress : public RLRemoteServiceProgress
{
};
} // namespace

// The Google Docs service of the core plug-in, loaded in a running host, against the stand-in
// back end over a store the test makes with the store's own tool.
class RemoteServiceTest : public EndToEndTest
{
protected:
    // The back end takes its store from the environment it starts with: set while no
    // interpreter runs, put back once the base class has shut it down again.
    void SetUp() override
    {
        ASSERT_TRUE(fTemp.IsValid());
        RequestBackEndShutdown();
        ASSERT_TRUE(
            WaitUntil([] { return !RiloInternal::BackEndBridge::Instance().Host().IsInterpreterLoaded(); }));
        fEnvironment.Set("OSTREL_STORE", fStore);
        fEnvironment.Set("OSTREL_SETTINGS", fTemp.Path() + "/settings.json");
        fEnvironment.Set("OSTREL_ANSWERS", fTemp.Path() + "/answers.json");
        EndToEndTest::SetUp();
        const fs::path plugins = fs::path(fTemp.Path()) / "plug-ins";
        fs::create_directories(plugins / "Veltro Resources");
        fs::create_directory_symlink(VELTRO_OSTREL_HOME, plugins / "Veltro Resources" / "ostrel");

        fReports = Drive({"folder", "Reports"});
        fDocument = Drive({"create", "Quarterly report", "--folder", fReports, "--paragraph",
                           "First paragraph of the report.", "--paragraph", "Second paragraph, as it was."});
        fSheet =
            Drive({"create", "Budget", "--type", "spreadsheet", "--row", "Item|Cost", "--row", "Paper|12"});

        Host::RuntimeOptions options;
        fRuntime = Host::Runtime::Start(options);
        ASSERT_NE(fRuntime, nullptr);
        ASSERT_TRUE(
            fRuntime->PlugIns().AddInProcess(GetPlugIn(), VELTRO_MODEL_RESOURCE_FILE, plugins.string()));
        fRuntime->LoadPlugIns();
        fRuntime->StartServices();

        InterfacePtr<IK2ServiceRegistry> registry(GetExecutionContextSession(), IID_IK2SERVICEREGISTRY);
        ASSERT_NE(registry.get(), nil);
        ASSERT_EQ(registry->GetServiceProviderCount(kVTRemoteAssetService), 1);
        EXPECT_EQ(registry->GetNthServiceProviderID(kVTRemoteAssetService, 0), kVTGDocsRemoteServiceBoss);
        InterfacePtr<IK2ServiceProvider> provider(
            registry->QueryNthServiceProvider(kVTRemoteAssetService, 0));
        fService = InterfacePtr<IVeltroRemoteService>(provider, IID_IVELTROREMOTESERVICE);
        ASSERT_NE(fService.get(), nil);
    }
    void TearDown() override
    {
        fService.reset();
        Host::Runtime::Stop();
        EndToEndTest::TearDown();
    }

    std::string Drive(const std::vector<std::string>& arguments)
    {
        const DriveTool::Outcome outcome = fDrive.Run(arguments);
        EXPECT_EQ(outcome.exitStatus, 0) << arguments.front() << ": " << outcome.err;
        std::string line = outcome.out;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        return line;
    }

    // Logs the store's default account in and keeps its session in the registry.
    WideString LogIn()
    {
        WideString account, sessionID;
        QuietProgress progress;
        EXPECT_TRUE(fService->Login(account, WideString(""), &progress, sessionID)) << Utf8(progress.message);
        EXPECT_EQ(Utf8(account), "user@example.test");
        InterfacePtr<IVeltroSessionManager> sessions(GetExecutionContextSession()->GetWorkspaceRef(),
                                                     IID_IVELTROSESSIONMANAGER);
        EXPECT_NE(sessions.get(), nil);
        if (sessions)
            sessions->SetSession(kVTGDocsRemoteServiceBoss, account, WideString(""), sessionID, 1);
        return sessionID;
    }

    URI DocumentLink() const { return Link("VTGDocs://user@example.test@/document:" + fDocument); }

    TempFolder fTemp;
    std::string fStore = fTemp.Path() + "/Drive";
    DriveTool fDrive{std::string(VELTRO_OSTREL_HOME) + "/tools/ostrel-drive", fStore, fTemp.Path()};
    std::string fReports, fDocument, fSheet;
    Host::Runtime* fRuntime = nullptr;
    InterfacePtr<IVeltroRemoteService> fService;
    QuietProgress fProgress;
    ScopedEnvironment fEnvironment;
};

TEST_F(RemoteServiceTest, MetadataOfADocumentAndOfItsFolders)
{
    const WideString session = LogIn();
    VTRemoteAsset record;
    ASSERT_TRUE(fService->GetMetadata(record, session, DocumentLink(), &fProgress))
        << Utf8(fProgress.message);
    EXPECT_EQ(Utf8(record.title), "Quarterly report");
    EXPECT_EQ(record.type, VTRemoteAsset::kTextDocument);
    EXPECT_EQ(record.account, "user@example.test");
    EXPECT_EQ(record.resourcePath, "document:" + fDocument);
    EXPECT_EQ(record.parents, std::vector<std::string>{fReports});
    EXPECT_EQ(record.editURL, "https://docs.google.com/document/d/" + fDocument + "/edit");
    EXPECT_FALSE(record.stamp.IsEmpty());
    std::string text;
    const URI canonical = Link(record.GetURI(text));
    EXPECT_TRUE(fService->AcceptsURI(canonical));
    EXPECT_EQ(Utf8(GetLinkURIEditURL(canonical)), record.editURL);
    EXPECT_EQ(Utf8(GetLinkURIDisplayName(canonical)), "Quarterly report");

    WideString path;
    ASSERT_TRUE(fService->GetFolderPath(path, DocumentLink(), session, &fProgress))
        << Utf8(fProgress.message);
    EXPECT_EQ(Utf8(path), "My Drive\xEE\x80\x8BReports\xEE\x80\x8BQuarterly report");

    // A spreadsheet's stamp carries the fingerprint of its linked sheet.
    const URI sheet = Link("VTGDocs://user@example.test@/spreadsheet:" + fSheet);
    ASSERT_TRUE(fService->GetMetadata(record, session, sheet, &fProgress));
    EXPECT_EQ(record.type, VTRemoteAsset::kSpreadsheet);
    const FingerprintParts parts = SplitFingerprint(Utf8(record.stamp));
    EXPECT_EQ(parts.tab, "sheet1");
    EXPECT_EQ(parts.hex.size(), 16u);
    EXPECT_TRUE(IsMultiPartResource(sheet));
    const WideString before = record.stamp;
    ASSERT_TRUE(fService->GetMetadata(record, session, sheet, &fProgress));
    EXPECT_TRUE(AreLinkStampsEquivalent(before, record.stamp));
    Drive({"edit", fSheet, "B2", "13"});
    ASSERT_TRUE(fService->GetMetadata(record, session, sheet, &fProgress));
    EXPECT_FALSE(AreLinkStampsEquivalent(before, record.stamp));
}

TEST_F(RemoteServiceTest, PastedURLsAndShortcutFilesBecomeCanonicalLinks)
{
    URI out;
    // Nobody logged in: a text document's URL is recognised, but no link can be made.
    EXPECT_TRUE(fService->ConvertTextToURI("https://docs.google.com/document/d/" + fDocument + "/edit",
                                           &fProgress, &out));
    EXPECT_FALSE(out.HasComponent(URI::kScheme));
    LogIn();
    const std::string expected =
        "VTGDocs://user@example.test@/document:" + fDocument +
        "?name=Quarterly report&url=" + "https%253A%252F%252Fdocs.google.com%252Fdocument%252Fd%252F" +
        fDocument + "%252Fedit";
    for (const std::string& text :
         {"https://docs.google.com/document/d/" + fDocument + "/edit?usp=sharing", fDocument,
          "https://docs.google.com/open?id=" + fDocument + "&authuser=0"})
    {
        ASSERT_TRUE(fService->ConvertTextToURI(text, &fProgress, &out)) << text;
        EXPECT_EQ(fProgress.code, kRemoteServiceNoStatus) << Utf8(fProgress.message);
        EXPECT_EQ(Utf8(out.GetURI()), expected) << text;
    }

    // A shortcut file names the document by its URL, or only by its ID for the back end to read.
    const std::string withURL = fTemp.Path() + "/Report copy.gdoc";
    std::ofstream(withURL) << R"({"url": "https://docs.google.com/open?id=)" << fDocument
                           << R"(", "doc_id": "x", "email": "user@example.test"})";
    const std::string withID = fTemp.Path() + "/Only id.gdoc";
    std::ofstream(withID) << R"({"":"WARNING! DO NOT EDIT THIS FILE!","doc_id":")" << fDocument
                          << R"(","resource_key":"","email":"user@example.test"})";
    for (const std::string& file : {withURL, withID})
    {
        EXPECT_TRUE(fService->ConvertFileToURI(IDFile(file), &fProgress, nullptr));
        ASSERT_TRUE(fService->ConvertFileToURI(IDFile(file), &fProgress, &out)) << file;
        EXPECT_EQ(fProgress.code, kRemoteServiceNoStatus) << file << ": " << Utf8(fProgress.message);
        EXPECT_EQ(GetLinkURIResourcePath(out), "document:" + fDocument) << file;
        EXPECT_EQ(Utf8(GetLinkURIAccount(out)), "user@example.test") << file;
    }
    // The link is the back end's canonical one: the document's own title, not the file's name.
    EXPECT_EQ(Utf8(GetLinkURIDisplayName(out)), "Quarterly report");
    EXPECT_FALSE(fService->ConvertFileToURI(IDFile(fTemp.Path() + "/missing.gdoc"), &fProgress, &out));
    EXPECT_FALSE(fService->ConvertFileToURI(IDFile(fTemp.Path()), &fProgress, &out));
}

// A spreadsheet's shortcut is linked without the back end, so only a Google URL and an account
// that fits a link URI may be taken from it; anything else goes to the back end as the file's own
// URI (here with nobody logged in).
TEST_F(RemoteServiceTest, ShortcutFilesWhoseURLOrAccountCannotBeLinked)
{
    const std::string sheetPath = "/spreadsheets/d/" + fSheet + "/edit";
    struct Case
    {
        std::string url, email;
        bool linked;
    };
    const std::vector<Case> cases = {
        {"https://docs.google.com" + sheetPath, "user@example.test", true},
        {"https://docs.google.com" + sheetPath, "user@example.test/x", false},
        {"https://docs.google.com" + sheetPath, "user@example.test?x", false},
        {"https://evil.example/x.google.com" + sheetPath, "user@example.test", false},
        {"https://docs.google.com@evil.example" + sheetPath, "user@example.test", false},
    };
    for (const Case& c : cases)
    {
        const std::string file = fTemp.Path() + "/Budget.gsheet";
        std::ofstream(file, std::ios::trunc)
            << R"({"url": ")" << c.url << R"(", "email": ")" << c.email << R"("})";
        URI out;
        ASSERT_TRUE(fService->ConvertFileToURI(IDFile(file), &fProgress, &out)) << c.url;
        if (c.linked)
        {
            EXPECT_EQ(fProgress.code, kRemoteServiceNoStatus) << c.url;
            EXPECT_EQ(GetLinkURIResourcePath(out), "spreadsheet:" + fSheet);
            EXPECT_EQ(Utf8(GetLinkURIAccount(out)), c.email);
            EXPECT_EQ(Utf8(GetLinkURIEditURL(out)), c.url);
            continue;
        }
        EXPECT_EQ(fProgress.code, kVTNotLoggedInError) << c.url << " " << c.email;
        EXPECT_EQ(Utf8(out.GetComponent(URI::kScheme)), "file") << c.url << " " << c.email;
    }
}

TEST_F(RemoteServiceTest, ShortcutFilesOfGooglesClientsThatNameOtherDocuments)
{
    const fs::path folder = fs::path(VELTRO_SAMPLES_DIR) / "shortcuts";
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "no samples at " << folder;
    URI out;
    // Without a session the back end cannot be asked: the file's own URI stays in out.
    const IDFile withoutURL((folder / "drive-for-desktop-untitled-document.gdoc").string());
    ASSERT_TRUE(fService->ConvertFileToURI(withoutURL, &fProgress, &out));
    EXPECT_EQ(fProgress.code, kVTNotLoggedInError);
    EXPECT_EQ(Utf8(out.GetComponent(URI::kScheme)), "file");
    LogIn();
    for (const char* name : {"backup-and-sync-untitled-document.gdoc",
                             "drive-for-desktop-untitled-document.gdoc", "px2-sitemapgs-sitemap.gsheet"})
    {
        const IDFile file((folder / name).string());
        ASSERT_TRUE(fService->ConvertFileToURI(file, &fProgress, &out)) << name;
        EXPECT_EQ(fProgress.code, kVTShortcutResolveError) << name;
        const std::string message = Utf8(fProgress.message);
        EXPECT_NE(message.find(fs::path(name).stem().string()), std::string::npos) << message;
        EXPECT_NE(message.find("user@example.test"), std::string::npos) << message;
        EXPECT_EQ(Utf8(out.GetComponent(URI::kScheme)), "file") << name;
    }
}

TEST_F(RemoteServiceTest, DownloadAndConversionBothWays)
{
    const WideString session = LogIn();
    VTRemoteAsset record;
    std::string docInfo;
    const CountedBlockPtr raw(fService->DownloadRaw(record, docInfo, session, DocumentLink(), &fProgress));
    ASSERT_NE(raw.get(), nullptr) << Utf8(fProgress.message);
    EXPECT_NE(TextOfBlock(raw).find("First paragraph of the report."), std::string::npos);
    EXPECT_EQ(Utf8(record.title), "Quarterly report");
    EXPECT_NE(docInfo.find("\"type\":\"document\""), std::string::npos) << docInfo;

    const CountedBlockPtr icml(
        fService->ConvertRawToICML(raw.get(), docInfo, R"({"keepStyles": true})", &fProgress));
    ASSERT_NE(icml.get(), nullptr) << Utf8(fProgress.message);
    EXPECT_NE(TextOfBlock(icml).find("<Content>Second paragraph, as it was.</Content>"), std::string::npos);

    std::string rawInfo;
    const CountedBlockPtr back(fService->ConvertICMLToRaw(rawInfo, icml.get(), "", &fProgress));
    ASSERT_NE(back.get(), nullptr) << Utf8(fProgress.message);
    EXPECT_NE(TextOfBlock(back).find("Second paragraph, as it was."), std::string::npos);
    EXPECT_FALSE(rawInfo.empty());
}

TEST_F(RemoteServiceTest, MergeUpdateAndNewDocument)
{
    const WideString session = LogIn();
    VTRemoteAsset record;
    std::string docInfo;
    const CountedBlockPtr base(fService->DownloadRaw(record, docInfo, session, DocumentLink(), &fProgress));
    ASSERT_NE(base.get(), nullptr);
    const WideString baseStamp = record.stamp;
    const CountedBlockPtr baseICML(fService->ConvertRawToICML(base.get(), docInfo, "", &fProgress));
    ASSERT_NE(baseICML.get(), nullptr);

    // The collaborator changes the first paragraph, the story the second.
    Drive({"edit", fDocument, "0", "First paragraph, changed remotely."});
    std::string local = TextOfBlock(baseICML);
    const std::string old = "Second paragraph, as it was.";
    local.replace(local.find(old), old.size(), "Second paragraph, changed in the story.");
    const CountedBlockPtr localICML = BlockOfText(local);
    const CountedBlockPtr remote(fService->DownloadRaw(record, docInfo, session, DocumentLink(), &fProgress));
    ASSERT_NE(remote.get(), nullptr);
    const CountedBlockPtr merged(fService->TransMergify(base.get(), remote.get(), localICML.get(),
                                                        "Collaborator", "blue", "Me", "green", "Veltro",
                                                        "[255,0,0]", "", "", session, &fProgress));
    ASSERT_NE(merged.get(), nullptr) << Utf8(fProgress.message);
    EXPECT_NE(TextOfBlock(merged).find("First paragraph, changed remotely."), std::string::npos);
    EXPECT_NE(TextOfBlock(merged).find("Second paragraph, changed in the story."), std::string::npos);

    // Updating the document merges the story into its current revision.
    VTRemoteAsset updated;
    const CountedBlockPtr uploaded(fService->TransMergifyAndUpload(
        session, DocumentLink(), base.get(), localICML.get(), docInfo, "", "", &fProgress, updated));
    ASSERT_NE(uploaded.get(), nullptr) << Utf8(fProgress.message);
    EXPECT_EQ(updated.resourcePath, "document:" + fDocument);
    EXPECT_FALSE(AreLinkStampsEquivalent(baseStamp, updated.stamp));
    EXPECT_NE(Drive({"show", fDocument}).find("Second paragraph, changed in the story."), std::string::npos);
    EXPECT_NE(Drive({"show", fDocument}).find("First paragraph, changed remotely."), std::string::npos);

    // A new document in a folder named by its path.
    VTRemoteAsset created;
    const CountedBlockPtr content(fService->UploadNewDocument(session, WideString("Fresh notes"),
                                                              WideString("Reports"), localICML.get(), "", "",
                                                              &fProgress, created));
    ASSERT_NE(content.get(), nullptr) << Utf8(fProgress.message);
    EXPECT_EQ(Utf8(created.title), "Fresh notes");
    EXPECT_EQ(created.parents, std::vector<std::string>{fReports});
    EXPECT_EQ(created.account, "user@example.test");
    EXPECT_NE(TextOfBlock(content).find("Second paragraph, changed in the story."), std::string::npos);
}

TEST_F(RemoteServiceTest, CompanionPDFExportAndLookup)
{
    const WideString session = LogIn();
    const std::string pdf = fTemp.Path() + "/story.pdf";
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4\n% a companion\n%%EOF\n";
    std::string companionID = "before", url = "before";
    EXPECT_FALSE(fService->FindCompanionPDF(session, DocumentLink(), &fProgress, &url));
    EXPECT_EQ(url, "");
    ASSERT_TRUE(fService->ExportCompanionPDF(session, DocumentLink(), &fProgress, IDFile(pdf),
                                             WideString("Quarterly report"), &companionID))
        << Utf8(fProgress.message);
    EXPECT_EQ(companionID, fDocument);
    ASSERT_TRUE(fService->FindCompanionPDF(session, DocumentLink(), &fProgress, &url))
        << Utf8(fProgress.message);
    EXPECT_EQ(url.rfind("https://drive.google.com/file/d/", 0), 0u) << url;
    EXPECT_EQ(url.substr(url.size() - 5), "/view");
}

TEST_F(RemoteServiceTest, TheStatusOfALinkAsynchronously)
{
    const WideString session = LogIn();
    URIList impending;
    impending.Append(Link("VTGDocs://user@example.test@/spreadsheet:" + fSheet));
    std::unique_ptr<RLRemoteServiceAsyncToken> token(
        fService->StartGetMetadata(DocumentLink(), kNoTime, WideString(), &impending, WideString()));
    ASSERT_NE(token, nullptr);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            fService->PollRequests();
            return token->IsDone();
        }));
    VTRemoteAsset record;
    RLRemoteServiceStatus status;
    fService->FinishGetMetadata(token.get(), record, &status);
    EXPECT_EQ(status.code, kRemoteServiceNoStatus) << Utf8(status.message);
    EXPECT_EQ(Utf8(record.title), "Quarterly report");
    EXPECT_EQ(record.account, "user@example.test");
}

TEST_F(RemoteServiceTest, TheScriptOfAnAction)
{
    IDFile script;
    ASSERT_TRUE(fService->GetScriptAgentPath(script, "place", &fProgress)) << Utf8(fProgress.message);
    EXPECT_EQ(fs::path(script.GetUTF8Path()).filename(), "place.py");
    EXPECT_TRUE(fs::is_regular_file(script.GetUTF8Path()));
}

TEST_F(RemoteServiceTest, EveryErrorReplyReachesTheCaller)
{
    WideString session = LogIn();
    VTRemoteAsset record;
    std::string docInfo;
    struct Case
    {
        std::function<bool()> call;
        int32 code;
        std::string message;
    };
    const std::string missing(44, 'Z');
    const std::vector<Case> cases = {
        {[&] {
             return fService->GetMetadata(record, session, Link("VTGDocs://@/autodetect:" + missing),
                                          &fProgress);
         },
         -32006, "not found"},
        {[&] {
             return fService->GetMetadata(record, session, Link("VTGDocs://@/document:" + missing),
                                          &fProgress);
         },
         -32603, "<HttpError 404 when requesting "},
        {[&]
         { return fService->GetMetadata(record, WideString("no-such-session"), DocumentLink(), &fProgress); },
         -32002, ""},
        {[&]
         {
             Drive({"busy", fDocument, "1"});
             return CountedBlockPtr(fService->DownloadRaw(record, docInfo, session, DocumentLink(),
                                                          &fProgress)) != nullptr;
         },
         -32007, ""},
        {[&]
         {
             return CountedBlockPtr(fService->DownloadRaw(
                        record, docInfo, session, Link("VTGDocs://@/" + fReports), &fProgress)) != nullptr;
         },
         -32602, "Invalid params:"},
        {[&]
         {
             const CountedBlockPtr content = BlockOfText("<Document/>");
             return CountedBlockPtr(fService->UploadNewDocument(session, WideString(""), WideString(),
                                                                content.get(), "", "", &fProgress, record)) !=
                    nullptr;
         },
         -32602, "Invalid params:"},
        {[&]
         {
             Drive({"expire"});
             return fService->GetMetadata(record, session, DocumentLink(), &fProgress);
         },
         -32002, ""},
        {[&]
         {
             Drive({"login-mode", "refuse"});
             WideString account, sessionID;
             return fService->Login(account, WideString(""), &fProgress, sessionID);
         },
         -32008, ""},
        {[&]
         {
             Drive({"login-mode", "timeout", "--wait-ms", "50"});
             WideString account, sessionID;
             return fService->Login(account, WideString(""), &fProgress, sessionID);
         },
         -32001, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(c.call()) << c.code;
        EXPECT_EQ(fProgress.code, c.code) << Utf8(fProgress.message);
        EXPECT_NE(Utf8(fProgress.message).find(c.message), std::string::npos) << Utf8(fProgress.message);
    }
    // The user cancels a log-in that the back end keeps waiting on.
    Drive({"login-mode", "timeout", "--wait-ms", "4000"});
    RecordingProgress cancelling(3);
    WideString account, sessionID;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fService->Login(account, WideString(""), &cancelling, sessionID));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(cancelling.code, kRemoteServiceCancelledError);
    EXPECT_TRUE(sessionID.IsEmpty());

    // Without the back end every call fails the same way.
    RequestBackEndShutdown();
    ASSERT_TRUE(WaitUntil(
        [] { return RiloInternal::BackEndBridge::Instance().Host().State() == RiloInternal::kInterpreterIdle; }));
    SetBackEndHome(WideString(""));
    EXPECT_FALSE(fService->GetMetadata(record, session, DocumentLink(), &fProgress));
    EXPECT_EQ(fProgress.code, kBackEndStartError);
}
