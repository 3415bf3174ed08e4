#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "ICommand.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "IObjectModel.h"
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

namespace
{
const char* const kLinkText = "VTGDocs://user@example.test@/document:1BxDocumentIdentifierAbcdefghijk?name=Shown";

URI MakeURI(const std::string& text)
{
    return URI(WideString(text.c_str()));
}

CountedBlockPtr Block(const std::string& text)
{
    return CountedBlockPtr(NewCountedBlock(text.size(), text.data()));
}

std::string Text(const CountedBlockPtr& block)
{
    return block ? std::string(block->Chars(), block->length) : "<nil>";
}

class Linking : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        fDocument = NewDocument("Linked");
    }
    UIDRef NewResource(const std::string& uri)
    {
        return Host::FindOrCreateLinkResource(fDocument, MakeURI(uri));
    }
    InterfacePtr<ILinkResource> Resource(const UIDRef& ref)
    {
        return InterfacePtr<ILinkResource>(ref, IID_ILINKRESOURCE);
    }
    static InterfacePtr<ILinkResourceHandler> Handler()
    {
        return InterfacePtr<ILinkResourceHandler>(
            CreateObject2<ILinkResourceHandler>(kVTGDocsLinkResourceHandlerBoss, IID_ILINKRESOURCEHANDLER));
    }

    Host::Database* fDocument = nullptr;
};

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
    EXPECT_FALSE(handler->AreEquivalentStamps(WideString("R1"), WideString("r1")));
}

TEST_F(Linking, OnlyAnHttpsEditURLIsOpenedAndOnlyInTheDefaultBrowser)
{
    InterfacePtr<ILinkResourceHandler> handler = Handler();
    ASSERT_TRUE(handler);
    const std::string document = "VTGDocs://user@example.test@/document:1BxDocumentIdentifierAbcdefghijk?url=";
    struct Case
    {
        std::string editURL;
        ApplicationInfo application;
        bool opened;
    };
    const Case cases[] = {
        {"https%3A%2F%2Fdocs.google.com%2Fdocument%2Fd%2FX%2Fedit", kNullAppInfo, true},
        {"HTTPS%3A%2F%2Fdocs.google.com%2Fx", kNullAppInfo, true},
        {"https%3A%2F%2Fdocs.google.com%2Fx", ApplicationInfo{1, 0, 0}, false},
        {"http%3A%2F%2Fdocs.example%2Fx", kNullAppInfo, false},
        {"mailto%3Asomeone%40example.test", kNullAppInfo, false},
        {"file%3A%2F%2F%2Fetc%2Fpasswd", kNullAppInfo, false},
        {"javascript%3Aalert(1)", kNullAppInfo, false},
        {"%2Fbin%2Fsh", kNullAppInfo, false},
    };
    for (const Case& c : cases)
    {
        ShellRecorder shell;
        const URI uri = MakeURI(document + c.editURL);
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
    EXPECT_EQ(utils->CollectVeltroLinks(document, &links), 0);
    EXPECT_EQ(links.Length(), 0);

    const UIDRef remote = NewResource(kLinkText);
    const UIDRef local = NewResource("file:///tmp/veltro-no-such-file.txt");
    const UID story = fDocument->NewUID(kTextStoryBoss);
    const UIDRef remoteLink = Host::CreateLink(fDocument, story, remote.GetUID());
    const UIDRef localLink = Host::CreateLink(fDocument, fDocument->NewUID(kTextStoryBoss), local.GetUID());
    EXPECT_TRUE(utils->IsVeltroLink(remoteLink));
    EXPECT_FALSE(utils->IsVeltroLink(localLink));
    EXPECT_FALSE(utils->IsVeltroLink(UIDRef(fDocument, story))) << "not a link";
    InterfacePtr<IPMUnknown> remoteObject(remote, IID_ILINKRESOURCE);
    InterfacePtr<IPMUnknown> localObject(local, IID_ILINKRESOURCE);
    EXPECT_TRUE(utils->IsVeltroLinkResource(remoteObject.get(), kFalse));
    EXPECT_FALSE(utils->IsVeltroLinkResource(localObject.get(), kTrue)) << "a missing file is no shortcut";
    EXPECT_FALSE(utils->IsVeltroLinkResource(nullptr, kTrue));
    EXPECT_EQ(utils->CollectVeltroLinks(document, &links), 1);
    ASSERT_EQ(links.Length(), 1);
    EXPECT_EQ(links.GetRef(0), remoteLink);
    EXPECT_EQ(utils->CollectVeltroLinks(document, nullptr), 1);
}

TEST_F(Linking, AStoryOfTheLockedClassIsLocked)
{
    constexpr ClassID kLockedStoryClass{10241};
    fRuntime->Objects().DefineClass(
        {kLockedStoryClass, kInvalidClass, ModelSupport::kResponderPlugInID, "kLockedStoryBoss", {}}, nullptr);
    const UID locked = fDocument->NewUID(kLockedStoryClass);
    const UID open = fDocument->NewUID(kTextStoryBoss);
    EXPECT_TRUE(IsStoryLocked(UIDRef(fDocument, locked)));
    EXPECT_FALSE(IsStoryLocked(UIDRef(fDocument, open)));
    EXPECT_FALSE(IsStoryLocked(UIDRef(fDocument, kInvalidUID)));
    EXPECT_FALSE(IsStoryLocked(UIDRef(nullptr, locked)));
}

TEST_F(Linking, AFramesReferenceBecomesItsStorysAndOtherReferencesStay)
{
    const UID story = fDocument->NewUID(kTextStoryBoss);
    Host::PlaceStoryInNewFrame(fDocument, story);
    InterfacePtr<IFrameList> frames(fDocument, story, IID_IFRAMELIST);
    ASSERT_TRUE(frames && frames->GetFrameCount() == 1);
    const UID frame = frames->GetNthFrameUID(0);
    InterfacePtr<IFrame> frameData(fDocument, frame, IID_IFRAME);
    const UID pageItem = frameData->GetPageItemUID();
    struct Case
    {
        const char* what;
        UIDRef ref;
        UIDRef expected;
    };
    const Case cases[] = {
        {"a frame", UIDRef(fDocument, frame), UIDRef(fDocument, story)},
        {"the story itself", UIDRef(fDocument, story), UIDRef(fDocument, story)},
        {"the page item", UIDRef(fDocument, pageItem), UIDRef(fDocument, pageItem)},
        {"no object", UIDRef(fDocument, kInvalidUID), UIDRef(fDocument, kInvalidUID)},
        {"no database", UIDRef(nullptr, frame), UIDRef(nullptr, frame)},
    };
    for (const Case& c : cases)
    {
        UIDRef ref = c.ref;
        FrameToStoryRef(ref);
        EXPECT_TRUE(ref == c.expected) << c.what;
    }
}

TEST_F(Linking, TheLinkFrameMarkerGoesOnAndOffThePageItemsOfTheStorysFrames)
{
    const UID story = fDocument->NewUID(kTextStoryBoss);
    Host::PlaceStoryInNewFrame(fDocument, story);
    InterfacePtr<IFrameList> frames(fDocument, story, IID_IFRAMELIST);
    ASSERT_TRUE(frames && frames->GetFrameCount() == 1);
    InterfacePtr<IFrame> frame(fDocument, frames->GetNthFrameUID(0), IID_IFRAME);
    InterfacePtr<IAdornmentList> adornments(fDocument, frame->GetPageItemUID(), IID_IADORNMENTLIST);
    ASSERT_TRUE(adornments);
    for (const bool on : {true, true, false, false})
    {
        SetStoryFramesLinkMarker(UIDRef(fDocument, story), on);
        EXPECT_EQ(adornments->HasAdornment(kVTLinkFrameAdornmentBoss, 0x3fff) != kFalse, on);
    }
    // A story without frames is left alone.
    SetStoryFramesLinkMarker(UIDRef(fDocument, fDocument->NewUID(kTextStoryBoss)), true);
}

TEST_F(Linking, APacketReachesTheResourceOnlyWhenItChangesSomething)
{
    const UIDRef resource = NewResource(kLinkText);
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
    noStamp.New().size = 10;
    EXPECT_EQ(ApplyLinkResourceStatePacket(noStamp, false), kSuccess);
    EXPECT_EQ(Resource(resource)->GetSize(), 0u) << "a packet without a stamp is not applied";

    LinkResourceStatePacket stamped = packetOf(resource);
    stamped.New().stamp = WideString("R2");
    stamped.New().size = 10;
    EXPECT_EQ(ApplyLinkResourceStatePacket(stamped, false), kSuccess);
    EXPECT_EQ(Resource(resource)->GetStamp().GetUTF8String(), "R2");
    EXPECT_EQ(Resource(resource)->GetSize(), 10u);
    EXPECT_EQ(Resource(resource)->GetURI(), MakeURI(kLinkText)) << "only a URI change carries the URI";

    LinkResourceStatePacket moved = packetOf(resource);
    moved.New().uri = MakeURI(std::string(kLinkText) + "&x=1");
    EXPECT_EQ(ApplyLinkResourceStatePacket(moved, false), kSuccess);
    EXPECT_EQ(Resource(resource)->GetURI(), MakeURI(std::string(kLinkText) + "&x=1"));
}

TEST_F(Linking, TheStateUpdateCommandWithoutItsDataFailsAndAsksTheHostForNothing)
{
    constexpr ClassID kBareCommandBoss{0x7D0301};
    fRuntime->Objects().DefineClass({kBareCommandBoss,
                                     kInvalidClass,
                                     ModelSupport::kResponderPlugInID,
                                     "kBareStateUpdateCmdBoss",
                                     {{IID_ICOMMAND, kVTLinkResourceStateUpdateCmdImpl, kVeltroPluginID}}},
                                    nullptr);
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kBareCommandBoss));
    ASSERT_TRUE(command);
    EXPECT_EQ(CmdUtils::ProcessCommand(command.get()), kFailure);
    ErrorUtils::PMClearGlobalError();
}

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
    const WideString folderPath("My Drive\xEE\x80\x8BShown");

    EXPECT_EQ(RebaseStory(story, nullptr, link.GetUID(), version, &folderPath, false), kFailure);
    for (const bool discard : {false, true})
    {
        PutLocalSnapshot(story, Block("<?xml version=\"1.0\"?><snapshot/>").get());
        PutMergeBase(story, Block("{\"base\": 1}").get());
        PutMergeResult(story, Block("<?xml version=\"1.0\"?><result/>").get());
        ASSERT_EQ(RebaseStory(story, Block("{\"raw\": 2}").get(), link.GetUID(), version, &folderPath, discard),
                  kSuccess);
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
    EXPECT_EQ(rebased->GetURI().GetURI().GetUTF8String(), version.GetURI(canonical));
    EXPECT_EQ(InterfacePtr<IStringData>(resource, IID_IVTFOLDERPATHDATA)->Get().GetUTF8String(),
              "My Drive\xEE\x80\x8BShown");
    EXPECT_EQ(InterfacePtr<IStringData>(resource, IID_IVTEDITURLDATA)->Get().GetUTF8String(), version.editURL);
    InterfacePtr<ILink> linked(link, IID_ILINK);
    EXPECT_TRUE(linked->IsUpToDate());
    EXPECT_EQ(linked->GetStoredStamp().GetUTF8String(), "R7");
}
} // namespace
