/*
 * Tests how stories, links and link resources act together in a document: names and opening, link
 * collection, state packets, icons, status requests, rebase and saving. The fixture makes a new
 * document for each test, which then builds its own stories, resources and links in it and checks
 * the result through interfaces queried from those objects. Tests of status requests put a
 * recording processor on the session; it writes to a list shared by the whole program, so the list
 * must be emptied before it is compared. Many tests walk a table of cases, where a case must not
 * depend on what the one before left behind.
 */
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "ICommand.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceHelperHandler.h"
#include "ILinkResourceStateUpdater.h"
#include "ISession.h"
#include "model/IVeltroStateUpdateProcessor.h"
#include "IObjectModel.h"
#include "IMetadataObject.h"
#include "IStoryLinkObject.h"
#include "IStoryMetadataRef.h"
#include "IStorySource.h"
#include "IStorySyncState.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "LinkResourceStatePacket.h"
#include "ModelFixture.h"
#include "UtilsBoss.h"
#include "model/IVeltroUtils.h"
#include "support/ShellRecorder.h"
#include "links/LinkObjects.h"
#include "remote/LinkResourceStateUpdate.h"
#include "remote/VTRemoteAsset.h"
#include "IAdornmentList.h"
#include "IFrame.h"
#include "IFrameList.h"
#include "layout/LayoutObjects.h"
#include "workflows/FrameLinkMarker.h"
#include "workflows/FrameToStoryRef.h"
#include "workflows/RebaseStory.h"
#include "workflows/StoryLocks.h"
#include "workflows/StoryMetadata.h"
#include "workflows/StoryMetadataObject.h"

namespace
{
// The part between the slash after the account and the question mark is the resource path that the
// name tests expect back, without that slash.
const char* const kLinkText = "VTGDocs://user@example.test@/document:1BxDocumentIdentifierAbcdefghijk?name=Shown";

URI MakeURI(const std::string& text)
{
    return URI(WideString(text.c_str()));
}

// The smart pointer holds the block. Callers use .get() within one call expression, so the block
// lives until that call returns.
CountedBlockPtr Block(const std::string& text)
{
    return CountedBlockPtr(NewCountedBlock(text.size(), text.data()));
}

// A missing block gets a text of its own, so a comparison can tell a dropped value from an empty
// one.
std::string Text(const CountedBlockPtr& block)
{
    return block ? std::string(block->Chars(), block->length) : "<nil>";
}

// A link-status processor that notes what it is asked, put on the session by the test.
constexpr PluginID kRecordingPlugInID{0x7D0400};
constexpr ImplementationID kRecordingProcessorImpl{0x7D0401};
// Global because the object model builds the processor from its registration, and the tests hold
// no pointer to the instance. It outlives each test.
std::vector<std::string> gProcessorCalls;

class RecordingProcessor final : public CPMUnknown<IVeltroStateUpdateProcessor>
{
public:
    explicit RecordingProcessor(IPMUnknown* boss) : CPMUnknown<IVeltroStateUpdateProcessor>(boss) {}
    void QueueStateUpdate(const UIDRef& r) override { Note("queue", r); }
    void CancelStateUpdate(const UIDRef& r) override { Note("cancel", r); }
    void CancelStateUpdates(IDataBase*) override { gProcessorCalls.push_back("cancel all"); }
    // The fixed answer 2 lets a test see that the updater hands back what the processor said.
    // Value and timeout go into the note, as in "wait 3 15000" followed by the UID.
    int32 WaitForStateUpdate(const UIDRef& r, uint8 value, uint32 timeout) override
    {
        Note("wait " + std::to_string(value) + " " + std::to_string(timeout), r);
        return 2;
    }
    void ProcessStateUpdates() override {}
    void ClearBackOff(const UIDRef*) override {}
    bool IsIdle() const override { return true; }

private:
    // With the resource's stamp at the time, when it has one.
    static void Note(const std::string& what, const UIDRef& r)
    {
        // The stamp is read at the moment of the call, which makes the note a witness of order:
        // "at R6" in the rebase test means that the cancel came before the new stamp R7 was
        // applied.
        InterfacePtr<ILinkResource> resource(r, IID_ILINKRESOURCE);
        const std::string stamp = resource ? resource->GetStamp().GetUTF8String() : std::string();
        gProcessorCalls.push_back(what + " " + std::to_string(r.GetUID().Get()) + (stamp.empty() ? "" : " at " + stamp));
    }
};

// Adds the recording processor to the session class of the given model. Until a test calls this,
// the session has no such processor, and the updater test relies on that for its first half.
void InstallRecordingProcessor(Host::ObjectModel& model)
{
    // Static, so the address given to the model stays valid after this function returns.
    static const ImplementationRegistration node = MakeImplementationRegistration<RecordingProcessor>(kRecordingProcessorImpl);
    model.RegisterImplementation(kRecordingPlugInID, &node, nullptr);
    model.AddInterfaces(kSessionBoss, kRecordingPlugInID,
                        {{IID_IVELTROSTATEUPDATEPROCESSOR, kRecordingProcessorImpl, kRecordingPlugInID}}, nullptr);
    // Drops the notes of an earlier test in the same run.
    gProcessorCalls.clear();
}

// The document is made anew for each test, so UIDs and resources from one test mean nothing in
// another.
class Linking : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        fDocument = NewDocument("Linked");
    }
    // Tests that want a resource of their own for each case make the URI differ by an extra
    // parameter, such as &case= or &path=.
    UIDRef NewResource(const std::string& uri)
    {
        return Host::FindOrCreateLinkResource(fDocument, MakeURI(uri));
    }
    InterfacePtr<ILinkResource> Resource(const UIDRef& ref)
    {
        return InterfacePtr<ILinkResource>(ref, IID_ILINKRESOURCE);
    }
    // The handler is created from its class and not read from a resource, so its methods are told
    // in each call which resource and URI they are about.
    static InterfacePtr<ILinkResourceHandler> Handler()
    {
        return InterfacePtr<ILinkResourceHandler>(
            CreateObject2<ILinkResourceHandler>(kVTGDocsLinkResourceHandlerBoss, IID_ILINKRESOURCEHANDLER));
    }

    Host::Database* fDocument = nullptr;
};

// The stored folder path is a list with U+E00B between its parts. The last part is the short name
// and the parts joined by an arrow sign are the long one: My Drive, Reports, Q3 Figures gives "Q3
// Figures" and the full chain. With trashed=1 the long name drops the folders and becomes "Old (in
// the trash)". A first part "Drive Sales" is shown as "Shared drives Sales", while "My Drive"
// stays as it is.
TEST_F(Linking, NamesComeFromTheStoredFolderPathWithTrashAndSharedDrives)
{
    struct Case
    {
        const char* what;
        std::string uri;
        std::u16string folderPath;
        std::string shortName, longName;
    };
    const std::string trashed = std::string(kLinkText) + "&trashed=1";
    const Case cases[] = {
        {"no folder path: the URI's name and edit URL (here its resource path)", kLinkText, u"", "Shown",
         "document:1BxDocumentIdentifierAbcdefghijk"},
        {"the document's own title over the URI's name", kLinkText, u"My Drive\uE00BReports\uE00BQ3 Figures",
         "Q3 Figures", "My Drive › Reports › Q3 Figures"},
        {"a shared drive", kLinkText, u"Drive Sales\uE00BQ3", "Q3", "Shared drives Sales › Q3"},
        {"a trashed document", trashed, u"My Drive\uE00BOld", "Old", "Old (in the trash)"},
        {"a document at the top", kLinkText, u"Alone", "Alone", "Alone"},
    };
    InterfacePtr<ILinkResourceHandler> handler = Handler();
    ASSERT_TRUE(handler);
    for (const Case& c : cases)
    {
        const UIDRef resource = NewResource(c.uri);
        InterfacePtr<IStringData> folderPath(resource, IID_IVTFOLDERPATHDATA);
        ASSERT_TRUE(folderPath) << c.what;
        // Several cases use the same URI, so the path is set in each one and no case gets its
        // names from the path before.
        folderPath->Set(PMString(c.folderPath.data(), c.folderPath.size()));
        const URI uri = MakeURI(c.uri);
        EXPECT_EQ(handler->GetShortName(resource, uri, kTrue).GetUTF8String(), c.shortName) << c.what;
        EXPECT_EQ(handler->GetLongName(resource, uri, kTrue).GetUTF8String(), c.longName) << c.what;
        EXPECT_EQ(handler->GetShortName(resource, uri, kFalse).GetUTF8String(),
                  "document:1BxDocumentIdentifierAbcdefghijk")
            << c.what << ": not for the user, the resource path";
    }
    // Stamps compare by the link-stamp rules, not as text.
    EXPECT_TRUE(handler->AreEquivalentStamps(WideString("R1#fp=t2:abc"), WideString("R1")));
    // Here neither stamp has a fingerprint after a #, so the text before it decides, and case
    // counts.
    EXPECT_FALSE(handler->AreEquivalentStamps(WideString("R1"), WideString("r1")));
}

// An address is opened when three things hold: its scheme is https in upper or lower case,
// something follows the two slashes, and the caller names no application. The table breaks one of
// these at a time.
TEST_F(Linking, OnlyAnHttpsEditURLIsOpenedAndOnlyInTheDefaultBrowser)
{
    InterfacePtr<ILinkResourceHandler> handler = Handler();
    ASSERT_TRUE(handler);
    // The url parameter comes last so that each case can append its address. The addresses are
    // percent-encoded, because a plain ? or & in one would be read as part of the outer URI.
    const std::string document = "VTGDocs://user@example.test@/document:1BxDocumentIdentifierAbcdefghijk?url=";
    struct Case
    {
        std::string editURL;
        ApplicationInfo application;
        bool opened;
    };
    // The third row is a good address with an application given, so only the application can be
    // the reason for not opening it. The last row decodes to a scheme and slashes with no host.
    const Case cases[] = {
        {"https%3A%2F%2Fdocs.google.com%2Fdocument%2Fd%2FX%2Fedit", kNullAppInfo, true},
        {"HTTPS%3A%2F%2Fdocs.google.com%2Fx", kNullAppInfo, true},
        {"https%3A%2F%2Fdocs.google.com%2Fx", ApplicationInfo{1, 0, 0}, false},
        {"http%3A%2F%2Fdocs.example%2Fx", kNullAppInfo, false},
        {"mailto%3Asomeone%40example.test", kNullAppInfo, false},
        {"file%3A%2F%2F%2Fetc%2Fpasswd", kNullAppInfo, false},
        {"javascript%3Aalert(1)", kNullAppInfo, false},
        {"%2Fbin%2Fsh", kNullAppInfo, false},
        {"https%3A%2F%2F", kNullAppInfo, false},
    };
    for (const Case& c : cases)
    {
        // A new recorder in each turn, so the count below belongs to this case alone.
        ShellRecorder shell;
        const URI uri = MakeURI(document + c.editURL);
        // The result is kSuccess whether or not something was opened, so only the recorder shows
        // the difference.
        EXPECT_EQ(handler->OpenInEditor(UIDRef::gNull, uri, c.application), kSuccess);
        EXPECT_EQ(shell.Opened().size(), c.opened ? 1u : 0u) << c.editURL;
    }
}

TEST_F(Linking, TheDocumentsVeltroLinksAreThoseWhoseResourceARemoteServiceTakes)
{
    InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
    ASSERT_TRUE(utils);
    const UIDRef document(fDocument, fDocument->GetRootUID());
    UIDList links;
    // With no links yet, the count is 0 and the list stays empty. The same list is used again
    // below, so its length there counts just what the second call added.
    EXPECT_EQ(utils->CollectVeltroLinks(document, &links), 0);
    EXPECT_EQ(links.Length(), 0);

    const UIDRef remote = NewResource(kLinkText);
    // A file URI is a link resource too, but no remote service takes it. It is the counterpart
    // that must be left out of the collection.
    const UIDRef local = NewResource("file:///tmp/veltro-no-such-file.txt");
    const UID story = fDocument->NewUID(kTextStoryBoss);
    const UIDRef remoteLink = Host::CreateLink(fDocument, story, remote.GetUID());
    // Each link gets its own story, so the two differ in story as well as resource, and the
    // collected reference can be matched to the remote one.
    const UIDRef localLink = Host::CreateLink(fDocument, fDocument->NewUID(kTextStoryBoss), local.GetUID());
    EXPECT_TRUE(utils->IsVeltroLink(remoteLink));
    EXPECT_FALSE(utils->IsVeltroLink(localLink));
    // A reference to an object of another kind answers false, so callers may ask about a reference
    // without knowing that it is a link.
    EXPECT_FALSE(utils->IsVeltroLink(UIDRef(fDocument, story))) << "not a link";
    InterfacePtr<IPMUnknown> remoteObject(remote, IID_ILINKRESOURCE);
    InterfacePtr<IPMUnknown> localObject(local, IID_ILINKRESOURCE);
    EXPECT_TRUE(utils->IsVeltroLinkResource(remoteObject.get(), kFalse));
    EXPECT_FALSE(utils->IsVeltroLinkResource(localObject.get(), kTrue)) << "a missing file is no shortcut";
    EXPECT_FALSE(utils->IsVeltroLinkResource(nullptr, kTrue));
    EXPECT_EQ(utils->CollectVeltroLinks(document, &links), 1);
    ASSERT_EQ(links.Length(), 1);
    EXPECT_EQ(links.GetRef(0), remoteLink);
    // The list is optional: with null the links are still counted, for a caller that needs just
    // the number.
    EXPECT_EQ(utils->CollectVeltroLinks(document, nullptr), 1);
}

// The lock is decided by the story's class, not by a flag on the object.
TEST_F(Linking, AStoryOfTheLockedClassIsLocked)
{
    constexpr ClassID kLockedStoryClass{10241};
    // The class is defined with no interfaces at all, so nothing but its ID can make the story
    // count as locked.
    fRuntime->Objects().DefineClass(
        {kLockedStoryClass, kInvalidClass, ModelSupport::kResponderPlugInID, "kLockedStoryBoss", {}}, nullptr);
    const UID locked = fDocument->NewUID(kLockedStoryClass);
    const UID open = fDocument->NewUID(kTextStoryBoss);
    EXPECT_TRUE(IsStoryLocked(UIDRef(fDocument, locked)));
    EXPECT_FALSE(IsStoryLocked(UIDRef(fDocument, open)));
    // A reference without an object, or without a database as in the next line, counts as not
    // locked, so the question can be asked before the reference is checked.
    EXPECT_FALSE(IsStoryLocked(UIDRef(fDocument, kInvalidUID)));
    EXPECT_FALSE(IsStoryLocked(UIDRef(nullptr, locked)));
}

// The conversion rewrites its argument in place, and only a frame's reference changes. The rest
// come back as they were, even those that name nothing.
TEST_F(Linking, AFramesReferenceBecomesItsStorysAndOtherReferencesStay)
{
    const UID story = fDocument->NewUID(kTextStoryBoss);
    Host::PlaceStoryInNewFrame(fDocument, story);
    InterfacePtr<IFrameList> frames(fDocument, story, IID_IFRAMELIST);
    ASSERT_TRUE(frames && frames->GetFrameCount() == 1);
    // The list holds the UIDs of the frames themselves. The page item is a separate object that
    // the frame points to, so the table needs both to show that only the frame leads to the story.
    const UID frame = frames->GetNthFrameUID(0);
    InterfacePtr<IFrame> frameData(fDocument, frame, IID_IFRAME);
    const UID pageItem = frameData->GetPageItemUID();
    struct Case
    {
        const char* what;
        UIDRef ref;
        UIDRef expected;
    };
    // The last row keeps the frame's UID beside the null database: such a reference is handed back
    // whole, not cleared.
    const Case cases[] = {
        {"a frame", UIDRef(fDocument, frame), UIDRef(fDocument, story)},
        {"the story itself", UIDRef(fDocument, story), UIDRef(fDocument, story)},
        {"the page item", UIDRef(fDocument, pageItem), UIDRef(fDocument, pageItem)},
        {"no object", UIDRef(fDocument, kInvalidUID), UIDRef(fDocument, kInvalidUID)},
        {"no database", UIDRef(nullptr, frame), UIDRef(nullptr, frame)},
    };
    for (const Case& c : cases)
    {
        // A copy, because FrameToStoryRef changes what it is given and the table is const.
        UIDRef ref = c.ref;
        FrameToStoryRef(ref);
        EXPECT_TRUE(ref == c.expected) << c.what;
    }
}

// The marker is an adornment on the page item, reached from the story through its frame list and
// then the frame.
TEST_F(Linking, TheLinkFrameMarkerGoesOnAndOffThePageItemsOfTheStorysFrames)
{
    const UID story = fDocument->NewUID(kTextStoryBoss);
    Host::PlaceStoryInNewFrame(fDocument, story);
    InterfacePtr<IFrameList> frames(fDocument, story, IID_IFRAMELIST);
    ASSERT_TRUE(frames && frames->GetFrameCount() == 1);
    InterfacePtr<IFrame> frame(fDocument, frames->GetNthFrameUID(0), IID_IFRAME);
    InterfacePtr<IAdornmentList> adornments(fDocument, frame->GetPageItemUID(), IID_IADORNMENTLIST);
    ASSERT_TRUE(adornments);
    // Each setting is given twice, to show that repeating it changes nothing. If the second "on"
    // added another adornment, the first "off" could leave one behind and the check in the third
    // turn would fail.
    for (const bool on : {true, true, false, false})
    {
        SetStoryFramesLinkMarker(UIDRef(fDocument, story), on);
        EXPECT_EQ(adornments->HasAdornment(kVTLinkFrameAdornmentBoss, 0x3fff) != kFalse, on);
    }
    // A story without frames is left alone.
    SetStoryFramesLinkMarker(UIDRef(fDocument, fDocument->NewUID(kTextStoryBoss)), true);
}

// Applying a packet returns kSuccess even when nothing is written, so the test reads the resource
// after each one. The resource starts without a stamp, and the later steps build on what the
// earlier ones stored.
TEST_F(Linking, APacketReachesTheResourceOnlyWhenItChangesSomething)
{
    const UIDRef resource = NewResource(kLinkText);
    // Builds a packet that matches the resource as it is now; a test then edits New() to make the
    // one difference it is about. The values must be read again for each packet, since an applied
    // one changes the resource.
    auto packetOf = [&](const UIDRef& ref)
    {
        InterfacePtr<ILinkResource> current = Resource(ref);
        LinkResourceStatePacket::Values values;
        values.uri = current->GetURI();
        values.state = current->GetState();
        values.stamp = current->GetStamp();
        return LinkResourceStatePacket(1, kTrue, fDocument, ref.GetUID(), values);
    };
    LinkResourceStatePacket unchanged = packetOf(resource);
    EXPECT_EQ(ApplyLinkResourceStatePacket(unchanged, false), kSuccess);

    LinkResourceStatePacket noStamp = packetOf(resource);
    // The resource has no stamp yet, so this packet has none either, and the new size alone
    // doesn't get through.
    noStamp.New().size = 10;
    EXPECT_EQ(ApplyLinkResourceStatePacket(noStamp, false), kSuccess);
    EXPECT_EQ(Resource(resource)->GetSize(), 0u) << "a packet without a stamp is not applied";

    LinkResourceStatePacket stamped = packetOf(resource);
    // The same size change as before, now with a stamp: both values arrive.
    stamped.New().stamp = WideString("R2");
    stamped.New().size = 10;
    EXPECT_EQ(ApplyLinkResourceStatePacket(stamped, false), kSuccess);
    EXPECT_EQ(Resource(resource)->GetStamp().GetUTF8String(), "R2");
    EXPECT_EQ(Resource(resource)->GetSize(), 10u);
    EXPECT_EQ(Resource(resource)->GetURI(), MakeURI(kLinkText)) << "only a URI change carries the URI";

    // packetOf now reads the stamp R2 from the resource, so this packet isn't held back for lack
    // of one, and the URI is its only change.
    LinkResourceStatePacket moved = packetOf(resource);
    moved.New().uri = MakeURI(std::string(kLinkText) + "&x=1");
    EXPECT_EQ(ApplyLinkResourceStatePacket(moved, false), kSuccess);
    EXPECT_EQ(Resource(resource)->GetURI(), MakeURI(std::string(kLinkText) + "&x=1"));
}

TEST_F(Linking, TheStateUpdateCommandWithoutItsDataFailsAndAsksTheHostForNothing)
{
    constexpr ClassID kBareCommandBoss{0x7D0301};
    // The class has the real command implementation but no other interface, so the command can be
    // created and processed while the data it needs can't be found.
    fRuntime->Objects().DefineClass({kBareCommandBoss,
                                     kInvalidClass,
                                     ModelSupport::kResponderPlugInID,
                                     "kBareStateUpdateCmdBoss",
                                     {{IID_ICOMMAND, kVTLinkResourceStateUpdateCmdImpl, kVeltroPluginID}}},
                                    nullptr);
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kBareCommandBoss));
    ASSERT_TRUE(command);
    EXPECT_EQ(CmdUtils::ProcessCommand(command.get()), kFailure);
    // The failed command may leave its error set for the whole program; clearing it keeps it out
    // of the following tests.
    ErrorUtils::PMClearGlobalError();
}

// A rebase stores the raw remote document, brings the resource and link to the version's values,
// and keeps or removes the snapshot, merge base and merge result depending on its last argument.
TEST_F(Linking, ARebaseKeepsOrDropsTheMergeInputsAndBringsTheResourceToTheVersion)
{
    const UIDRef story(fDocument, fDocument->NewUID(kTextStoryBoss));
    const UIDRef resource = NewResource(kLinkText);
    const UIDRef link = Host::CreateLink(fDocument, story.GetUID(), resource.GetUID());
    VTRemoteAsset version("Example User", "VTGDocs", "document:1BxDocumentIdentifierAbcdefghijk", "Shown");
    version.account = "user@example.test";
    version.stamp = WideString("R7");
    version.size = 42;
    version.editURL = "https://docs.google.com/document/d/1BxDocumentIdentifierAbcdefghijk/edit";
    // These three bytes are the UTF-8 form of U+E00B, the separator of folder parts. A \x escape
    // runs on through hex digits, and it ends here because S isn't one.
    const WideString folderPath("My Drive\xEE\x80\x8BShown");

    // Without a raw document there is nothing to rebase to, so the call fails although its other
    // arguments are good.
    EXPECT_EQ(RebaseStory(story, nullptr, link.GetUID(), version, &folderPath, false), kFailure);
    // The keeping round comes first. The second round writes the three inputs again and rebases to
    // the version the resource already has, which must succeed as well.
    for (const bool discard : {false, true})
    {
        PutLocalSnapshot(story, Block("<?xml version=\"1.0\"?><snapshot/>").get());
        PutMergeBase(story, Block("{\"base\": 1}").get());
        PutMergeResult(story, Block("<?xml version=\"1.0\"?><result/>").get());
        ASSERT_EQ(RebaseStory(story, Block("{\"raw\": 2}").get(), link.GetUID(), version, &folderPath, discard),
                  kSuccess);
        // The raw document is stored in both rounds; the argument decides only about the other
        // three.
        EXPECT_EQ(Text(GetLastRemoteRaw(story)), "{\"raw\": 2}");
        EXPECT_EQ(Text(GetLocalSnapshot(story)), discard ? "<nil>" : "<?xml version=\"1.0\"?><snapshot/>");
        EXPECT_EQ(Text(GetStoryMetadata(story, kStoryMergeBaseKey)), discard ? "<nil>" : "{\"base\": 1}");
        EXPECT_EQ(Text(GetStoryMetadata(story, kStoryMergeResultKey)),
                  discard ? "<nil>" : "<?xml version=\"1.0\"?><result/>");
    }
    InterfacePtr<ILinkResource> rebased = Resource(resource);
    EXPECT_EQ(rebased->GetStamp().GetUTF8String(), "R7");
    EXPECT_EQ(rebased->GetSize(), 42u);
    std::string canonical;
    // The expected URI is built from the version and not taken from kLinkText, because the rebase
    // replaces the resource's URI with the version's own.
    EXPECT_EQ(rebased->GetURI().GetURI().GetUTF8String(), version.GetURI(canonical));
    EXPECT_EQ(InterfacePtr<IStringData>(resource, IID_IVTFOLDERPATHDATA)->Get().GetUTF8String(),
              "My Drive\xEE\x80\x8BShown");
    EXPECT_EQ(InterfacePtr<IStringData>(resource, IID_IVTEDITURLDATA)->Get().GetUTF8String(), version.editURL);
    InterfacePtr<ILink> linked(link, IID_ILINK);
    // The link keeps a stamp of its own. It has to move to R7 together with the resource, or the
    // link would still hold the stamp of an older version.
    EXPECT_TRUE(linked->IsUpToDate());
    EXPECT_EQ(linked->GetStoredStamp().GetUTF8String(), "R7");
}

// The resource's state is looked at first: a missing one gets icon 502 even on a row with an
// outdated link. For a current resource the row's link decides, 506 if outdated and 514 if not.
// Without a link the check status decides, as in 512 while checking and 520 when the state came
// from the document. A state the code doesn't know, such as 7, also gets 520.
TEST_F(Linking, TheStateIconsFollowTheStateThenTheRowsLinkThenHowTheStateWasLearnt)
{
    // What the row in the list stands for: the resource itself, with no link to pass, or one link
    // in either condition.
    enum class Row
    {
        kResource,
        kUpToDateLink,
        kOutOfDateLink
    };
    struct Case
    {
        bool resource;
        int32 state;
        int32 checkStatus;
        Row row;
        int32 icon, weight, secondary, secondaryWeight;
    };
    using R = ILinkResource;
    // The first row has no resource and gets icon 0 in both places, whatever its link says.
    // Weights belong to the choice too, so each row gives them beside the icons.
    const Case cases[] = {
        {false, R::kCurrent, R::kChecked, Row::kOutOfDateLink, 0, 10, 0, 10},
        {true, R::kMissing, R::kChecked, Row::kOutOfDateLink, 502, 15, 1020, 15},
        {true, R::kStatusUnknown, R::kChecked, Row::kResource, 516, 10, 1000, 10},
        {true, R::kOutOfDate, R::kChecked, Row::kOutOfDateLink, 518, 0, 1010, 25},
        {true, R::kInaccessible, R::kChecked, Row::kUpToDateLink, 500, 20, 1000, 10},
        {true, R::kCurrent, R::kChecked, Row::kOutOfDateLink, 506, 25, 1010, 25},
        {true, R::kCurrent, R::kChecked, Row::kUpToDateLink, 514, 10, 1000, 10},
        {true, R::kCurrent, R::kChecking, Row::kResource, 512, 10, 1000, 10},
        {true, R::kCurrent, R::kFromDocument, Row::kResource, 520, 10, 1000, 10},
        {true, 7, 0, Row::kUpToDateLink, 520, 10, 1000, 10},
    };
    InterfacePtr<ILinkResourceHelperHandler> helper(CreateObject2<ILinkResourceHelperHandler>(
        kVTGDocsLinkResourceHandlerBoss, IID_ILINKRESOURCEHELPERHANDLER));
    ASSERT_TRUE(helper);
    const UIDRef story(fDocument, fDocument->NewUID(kTextStoryBoss));
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.state) + "/" + std::to_string(c.checkStatus) + "/" +
                                 std::to_string(static_cast<int>(c.row));
        // In the case without a resource, the UID names no object in this document, though a link
        // to it is still made.
        const UIDRef resource = c.resource ? NewResource(std::string(kLinkText) + "&case=" + what)
                                           : UIDRef(fDocument, UID(99999));
        const UIDRef link = Host::CreateLink(fDocument, story.GetUID(), resource.GetUID());
        // With no resource, the query gives null and so does the cast, and the block is skipped.
        if (auto* impl = dynamic_cast<Host::LinkResourceImpl*>(Resource(resource).get()))
        {
            // The state is written straight into the implementation, since several of these states
            // can't be had from a packet without a stamp change or a real check.
            impl->SetValues(impl->GetURI(), c.state, WideString("R1"), 0, 0);
            impl->SetCheckStatus(c.checkStatus);
        }
        InterfacePtr<ILink> linked(link, IID_ILINK);
        linked->SetUpToDate(c.row == Row::kOutOfDateLink ? kFalse : kTrue);
        // Null tells the helper that the row is the resource's own. The link is made in all cases,
        // so the pointer alone makes the difference.
        const ILink* rowLink = c.row == Row::kResource ? nullptr : linked.get();
        LinkStateIcon icon, secondary;
        helper->GetStateIcon(icon, resource, 0, rowLink);
        helper->GetSecondaryStateIcon(secondary, resource, 0, rowLink);
        // Compared as lists, so a failure prints all four numbers at once.
        EXPECT_EQ(std::vector<int32>({icon.iconID, icon.weight, secondary.iconID, secondary.weight}),
                  std::vector<int32>({c.icon, c.weight, c.secondary, c.secondaryWeight}))
            << what;
        for (const LinkStateIcon* each : {&icon, &secondary})
            EXPECT_EQ(std::vector<int32>({each->pluginID, each->kind}), std::vector<int32>({35841, 10})) << what;
    }
    // A story isn't a link resource, and its description comes back empty instead of failing.
    EXPECT_TRUE(helper->GetStateDescription(story).IsEmpty());
}

TEST_F(Linking, TheStateUpdaterPassesRequestsToTheSessionsProcessorAndWithoutOneAnswersOne)
{
    InterfacePtr<ILinkResourceStateUpdater> updater(
        CreateObject2<ILinkResourceStateUpdater>(kVTGDocsLinkResourceProviderBoss, IID_ILINKRESOURCESTATEUPDATER));
    ASSERT_TRUE(updater);
    const UIDRef resource = NewResource(kLinkText);
    // No processor is installed yet. Both kinds of update say that they aren't possible, and the
    // cancel that follows must simply return.
    EXPECT_EQ(updater->UpdateStateSync(resource, 1), ILinkResourceStateUpdater::kNotPossible);
    EXPECT_EQ(updater->UpdateStateAsync(resource), ILinkResourceStateUpdater::kNotPossible);
    updater->CancelUpdate(resource);

    InstallRecordingProcessor(fRuntime->Objects());
    // The same updater object is used before and after the installation, so it has to look up the
    // processor at each request and not once when it is created.
    EXPECT_EQ(updater->UpdateStateSync(resource, 3), 2) << "the processor's answer";
    EXPECT_EQ(updater->UpdateStateAsync(resource), ILinkResourceStateUpdater::kDone);
    updater->CancelUpdate(resource);
    const std::string uid = std::to_string(resource.GetUID().Get());
    // The 3 is the value the test passed, while the 15000 is added by the updater. No note ends in
    // a stamp, because this resource has none.
    EXPECT_EQ(gProcessorCalls, std::vector<std::string>({"wait 3 15000 " + uid, "queue " + uid, "cancel " + uid}));
}

// One rebase has to update the resource, the story's link and sync states, its metadata and its
// recorded source. A second one must reuse the metadata object and leave the source alone.
TEST_F(Linking, ARebaseMarksTheStoryInSyncAndGivesItOneMetadataObjectOfTheVersion)
{
    InstallRecordingProcessor(fRuntime->Objects());
    struct Case
    {
        const char* resourcePath;
        const char* recorded;
    };
    // One leading slash is removed from the recorded path and no more: "//x" is kept as "/x".
    const Case cases[] = {
        {"/document:1BxDocumentIdentifierAbcdefghijk", "document:1BxDocumentIdentifierAbcdefghijk"},
        {"document:1BxDocumentIdentifierAbcdefghijk", "document:1BxDocumentIdentifierAbcdefghijk"},
        {"//x", "/x"},
    };
    for (const Case& c : cases)
    {
        // The processor stays installed for all cases, so the notes of the last one are dropped
        // before this one starts.
        gProcessorCalls.clear();
        const UIDRef story(fDocument, fDocument->NewUID(kTextStoryBoss));
        const UIDRef resource = NewResource(std::string(kLinkText) + "&path=" + c.resourcePath);
        auto* resourceImpl = dynamic_cast<Host::LinkResourceImpl*>(Resource(resource).get());
        // Gives the resource the old stamp R6, which the recorder then adds to its note of the
        // cancel.
        resourceImpl->SetValues(resourceImpl->GetURI(), ILinkResource::kCurrent, WideString("R6"), 0, 0);
        const UIDRef link = Host::CreateLink(fDocument, story.GetUID(), resource.GetUID());
        InterfacePtr<IStoryLinkObject> linkObject(story, IID_ISTORYLINKOBJECT);
        InterfacePtr<IStorySyncState> sync(story, IID_ISTORYSYNCSTATE);
        // Both flags start at the opposite of what a rebase should leave, so the checks can't pass
        // on default values.
        linkObject->SetLocallyModified(kTrue);
        sync->SetCheckedOut(kTrue);

        VTRemoteAsset version("Example Drive", "VTGDocs", c.resourcePath, "Shown");
        version.type = VTRemoteAsset::kTextDocument;
        version.stamp = WideString("R7");
        // Two people with addresses: the metadata is to keep both names in this order and none of
        // the addresses.
        version.createdBy = {{WideString("Ann Author"), WideString("ann@example.test")},
                             {WideString("Bob Writer"), WideString("bob@example.test")}};
        version.created = ParseIsoTime("2024-02-29T12:34:56Z");
        // The folder path may be null, unlike the raw document. The rebase then goes on without
        // one.
        ASSERT_EQ(RebaseStory(story, Block("{}").get(), link.GetUID(), version, nullptr, true), kSuccess);
        EXPECT_EQ(gProcessorCalls, std::vector<std::string>({"cancel " + std::to_string(resource.GetUID().Get()) +
                                                             " at R6"}))
            << "the queued status work goes before the version is applied";
        EXPECT_EQ(Resource(resource)->GetStamp().GetUTF8String(), "R7");
        EXPECT_FALSE(linkObject->IsLocallyModified());
        EXPECT_TRUE(linkObject->GetLinkStatus());
        EXPECT_TRUE(sync->IsInSync());
        EXPECT_FALSE(sync->IsCheckedOut());

        InterfacePtr<IStoryMetadataRef> metadata(story, IID_ISTORYMETADATAUID);
        const UID object = metadata->GetMetadataObject();
        InterfacePtr<IMetadataObject> fields(fDocument, object, IID_IMETADATAOBJECT);
        ASSERT_TRUE(fields) << c.resourcePath;
        const MetadataFields& kept = fields->GetFields();
        // Each field may be absent, so it is tested before it is read through.
        ASSERT_TRUE(kept.authors && kept.created && kept.creatorTool);
        ASSERT_EQ(kept.authors->size(), 2u);
        EXPECT_EQ((*kept.authors)[0].GetUTF8String() + ", " + (*kept.authors)[1].GetUTF8String(),
                  "Ann Author, Bob Writer");
        EXPECT_EQ(kept.creatorTool->GetUTF8String(), "Example Drive");
        // Fields the version says nothing about stay absent, which isn't the same as present but
        // empty.
        EXPECT_FALSE(kept.title || kept.description || kept.value1 || kept.value2 || kept.value3 ||
                     kept.copyrightNotice || kept.copyrightURL);
        InterfacePtr<IStorySource> source(story, IID_ISTORYSOURCE);
        EXPECT_EQ(source->GetPath().GetUTF8String(), c.recorded);
        EXPECT_FALSE(source->IsLocalFile());

        // Again: the same object, and the source is not recorded again.
        version.resourcePath = "document:another";
        // The version now names another path, but the source recorded by the first rebase must
        // still be there afterwards.
        ASSERT_EQ(RebaseStory(story, Block("{}").get(), link.GetUID(), version, nullptr, true), kSuccess);
        EXPECT_EQ(metadata->GetMetadataObject(), object);
        EXPECT_EQ(source->GetPath().GetUTF8String(), c.recorded);
    }
}

TEST_F(Linking, TheMetadataKeepsTheCreationDateAsItsUTCParts)
{
    struct Case
    {
        TimeTicks ticks;
        std::vector<int32> parts;
    };
    // The first row has a leap day and a fraction of a second, which is dropped and not rounded:
    // 56.789 becomes 56. The 1601 row must keep its real date, apart from kNoTime, which gives
    // zeros throughout.
    const Case cases[] = {
        {ParseIsoTime("2024-02-29T12:34:56.789Z"), {2024, 2, 29, 12, 34, 56}},
        {ParseIsoTime("1601-01-01T00:00:00Z"), {1601, 1, 1, 0, 0, 0}},
        {ParseIsoTime("1999-12-31T23:59:59Z"), {1999, 12, 31, 23, 59, 59}},
        {kNoTime, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const MetadataDate date = MetadataDateOf(c.ticks);
        EXPECT_EQ(std::vector<int32>({date.year, date.month, date.day, date.hour, date.minute, date.second}), c.parts);
        // Both flags are set even for kNoTime, so a missing time shows in the zero parts and not
        // in the flags.
        EXPECT_EQ(date.hasDate + date.hasTime, 2);
    }
}

TEST_F(Linking, AStorysMetadataAndSyncStateSurviveSaveAndReopen)
{
    const UIDRef story(fDocument, fDocument->NewUID(kTextStoryBoss));
    const UIDRef resource = NewResource(kLinkText);
    const UIDRef link = Host::CreateLink(fDocument, story.GetUID(), resource.GetUID());
    VTRemoteAsset version("Example Drive", "VTGDocs", "/document:kept", "Kept");
    version.type = VTRemoteAsset::kTextDocument;
    version.stamp = WideString("R1");
    // The second author field is empty here: a name without an address is enough.
    version.createdBy = {{WideString("Ann Author"), WideString()}};
    version.created = ParseIsoTime("2020-05-06T07:08:09Z");
    ASSERT_EQ(RebaseStory(story, Block("{}").get(), link.GetUID(), version, nullptr, true), kSuccess);
    // Written after the rebase, so this value replaces the one the rebase left. A negative number
    // also shows that the sign survives the file.
    InterfacePtr<IStoryLinkObject>(story, IID_ISTORYLINKOBJECT)->SetLinkStatusValue(-5);

    Host::Database* reopened = SaveAndReopen(fDocument, "metadata.vtdoc");
    ASSERT_NE(reopened, nullptr);
    // UIDs stay the same across saving, so the story's old UID with the new database finds its
    // stored copy.
    const UIDRef kept(reopened, story.GetUID());
    InterfacePtr<IStoryLinkObject> linkObject(kept, IID_ISTORYLINKOBJECT);
    // The status reads as true with -5 stored, so it isn't tied to one certain value.
    EXPECT_TRUE(linkObject->GetLinkStatus());
    EXPECT_EQ(linkObject->GetLinkStatusValue(), -5);
    EXPECT_TRUE(InterfacePtr<IStorySyncState>(kept, IID_ISTORYSYNCSTATE)->IsInSync());
    EXPECT_EQ(InterfacePtr<IStorySource>(kept, IID_ISTORYSOURCE)->GetPath().GetUTF8String(), "document:kept");
    InterfacePtr<IMetadataObject> metadata(
        reopened, InterfacePtr<IStoryMetadataRef>(kept, IID_ISTORYMETADATAUID)->GetMetadataObject(),
        IID_IMETADATAOBJECT);
    ASSERT_TRUE(metadata);
    const MetadataFields& fields = metadata->GetFields();
    // The assertion must come first, since the lines below read through these fields.
    ASSERT_TRUE(fields.authors && fields.created && fields.creatorTool);
    EXPECT_EQ(fields.authors->at(0).GetUTF8String(), "Ann Author");
    EXPECT_EQ(std::vector<int32>({fields.created->year, fields.created->second, fields.created->hasTime}),
              std::vector<int32>({2020, 9, 1}));
    EXPECT_EQ(fields.creatorTool->GetUTF8String(), "Example Drive");
    EXPECT_FALSE(fields.title || fields.value2);
    // Checked last, after all the reads above: opening a document and looking at its metadata must
    // not mark it as changed.
    EXPECT_FALSE(reopened->IsModified());
}

// Another sheet's change moves a spreadsheet's stamp: the links of a current part resource are
// marked again by whether their own stamps are still equivalent to it.
TEST_F(Linking, TheStateUpdateMarksThePartLinksOfACurrentMultiPartResourceByTheirStamps)
{
    // The gid names one sheet, which makes this resource a part of a larger document. The plain
    // document below has no parts.
    const std::string kSheet = "VTGDocs://user@example.test@/spreadsheet:1SheetIdentifierAbcdefghijklmnopq?gid=0";
    const std::string kPlainDocument = kLinkText;
    // When both stamps have a fingerprint, it outweighs the revision before the #. So the new
    // stamp is equivalent to kSame although R0 became R1, and not to kOther, whose fingerprint
    // differs.
    const char* const kSame = "R0#fp=sheet1:00ff00ff00ff00ff";
    const char* const kOther = "R0#fp=sheet1:11ff00ff00ff00ff";
    const char* const kNew = "R1#fp=sheet1:00ff00ff00ff00ff";
    // The first two fields are the link before the packet, the last two what it should be after it
    // if the resource's links are marked again.
    struct LinkCase
    {
        const char* stored; // "" for a link made before the resource had a stamp
        bool upToDate;
        bool upToDateAfter;
        const char* storedAfter;
    };
    // A link newly marked as up to date also takes the resource's new stamp, as in the first two
    // rows. One newly marked as outdated keeps its old stamp, because its story still holds that
    // older content.
    const LinkCase links[] = {
        {kSame, false, true, kNew},    // equivalent, marked the other way
        {kSame, false, true, kNew},    // a second one
        {kOther, true, false, kOther}, // not equivalent, marked as if it were
        {kSame, true, true, kSame},    // marked right: not passed, keeps its stamp
        {kOther, false, false, kOther},
        {"", true, true, ""},          // no stored stamp: left alone
    };
    struct Case
    {
        std::string uri;
        int32 state;
        bool remarked;
    };
    // Only the first case has both a part resource and the state kCurrent. Each of the other two
    // lacks one of them, and its links must stay as they were made.
    const Case cases[] = {
        {kSheet, ILinkResource::kCurrent, true},
        {kSheet, ILinkResource::kMissing, false},
        {kPlainDocument, ILinkResource::kCurrent, false},
    };
    for (const Case& c : cases)
    {
        const UIDRef resource = NewResource(c.uri + "&case=" + std::to_string(c.state));
        auto* impl = dynamic_cast<Host::LinkResourceImpl*>(Resource(resource).get());
        const URI uri = impl->GetURI();
        std::vector<InterfacePtr<ILink>> made;
        for (const LinkCase& l : links)
        {
            // A link takes its stored stamp from the resource when it is created, so the resource
            // gets this row's stamp first. An empty one gives a link without a stored stamp.
            impl->SetValues(uri, c.state, WideString(l.stored), 0, 0);
            const UIDRef story(fDocument, fDocument->NewUID(kTextStoryBoss));
            made.emplace_back(Host::CreateLink(fDocument, story.GetUID(), resource.GetUID()), IID_ILINK);
            // Set by hand after the creation, so that a link can be marked against what its stamp
            // says.
            made.back()->SetUpToDate(l.upToDate ? kTrue : kFalse);
        }
        // The loop left the resource with the last row's stamp. It goes back to kSame here, so
        // that the packet is a change from kSame to kNew.
        impl->SetValues(uri, c.state, WideString(kSame), 0, 0);
        LinkResourceStatePacket::Values current;
        current.uri = uri;
        current.state = c.state;
        current.stamp = WideString(kSame);
        LinkResourceStatePacket packet(1, kTrue, fDocument, resource.GetUID(), current);
        packet.New().stamp = WideString(kNew);
        ASSERT_EQ(ApplyLinkResourceStatePacket(packet, false), kSuccess);
        // The stamp arrives in all three cases, so links that stay unmarked aren't the effect of a
        // packet that was dropped.
        ASSERT_EQ(Resource(resource)->GetStamp().GetUTF8String(), kNew);
        for (size_t i = 0; i < made.size(); ++i)
        {
            const LinkCase& l = links[i];
            const std::string what = c.uri + " state " + std::to_string(c.state) + " link " + std::to_string(i);
            // Where nothing is marked again, both the flag and the stamp are compared with the
            // values the link was made with.
            EXPECT_EQ(made[i]->IsUpToDate() != kFalse, c.remarked ? l.upToDateAfter : l.upToDate) << what;
            EXPECT_EQ(made[i]->GetStoredStamp().GetUTF8String(), c.remarked ? l.storedAfter : l.stored) << what;
        }
    }
}
} // namespace
