// A story's links as the sending-back workflows see them, the mark of the story being exported
// and the command that restores a story's modification state.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "CmdUtils.h"
#include "ICommand.h"
#include "IInt16ListData.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "ITextModel.h"
#include "ModelFixture.h"
#include "links/LinkObjects.h"
#include "ErrorUtils.h"
#include "text/StoryContentImpl.h"
#include "text/TextModelImpl.h"
#include "workflows/PrepareStoryUpdate.h"
#include "workflows/StoryBeingExported.h"
#include "workflows/StoryLinks.h"
#include "workflows/StoryMetadata.h"

namespace
{
// The name parameter at the end, "Shown", is the link title the tests expect back.
const char* const kLinkText = "VTGDocs://user@example.test@/document:1BxDocumentIdentifierAbcdefghijk?name=Shown";

class StoryLinks : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        fDocument = NewDocument("Linked");
        // The class has to be registered before a test makes an object of it with NewUID or
        // restores an image under it. This needs the running host, hence the place after the base
        // SetUp.
        fRuntime->Objects().DefineClass(
            {kLockedStoryBoss, kInvalidClass, ModelSupport::kResponderPlugInID, "kLockedStoryBoss", {}}, nullptr);
    }
    // A story linked to the remote document, with or without the raw document kept.
    UIDRef LinkedStory(bool withRaw)
    {
        const UIDRef story(fDocument, fDocument->NewUID(kTextStoryBoss));
        const UIDRef resource = Host::FindOrCreateLinkResource(fDocument, URI(WideString(kLinkText)));
        // Overwritten on each call, so fLink names the link of the story made last.
        fLink = Host::CreateLink(fDocument, story.GetUID(), resource.GetUID());
        // Two bytes of empty JSON are enough: it is the presence of a raw document that counts
        // here, not its content.
        if (withRaw)
            PutLastRemoteRaw(story, CountedBlockPtr(NewCountedBlock(2, "{}")).get());
        return story;
    }
    Host::Database* fDocument = nullptr;
    UIDRef fLink;
};

TEST_F(StoryLinks, AStorysFirstLinkNamesItsResourceAndMakesItLinkedWhenItKeepsItsRawDocument)
{
    struct Case
    {
        // A function rather than a finished story, so that each story is made in its own turn,
        // under the trace that names its case.
        const char* name;
        std::function<UIDRef()> story;
        bool links, linkedEditable;
        const char* title;
    };
    const Case cases[] = {
        {"no link", [this] { return UIDRef(fDocument, fDocument->NewUID(kTextStoryBoss)); }, false, false,
         "untouched"},
        {"a link, no raw document", [this] { return LinkedStory(false); }, true, false, "Shown"},
        {"linked", [this] { return LinkedStory(true); }, true, true, "Shown"},
        {"linked and locked", [this] { return UIDRef(fDocument, fDocument->NewUID(kLockedStoryBoss)); }, false,
         false, "untouched"},
        {"no story", [] { return UIDRef(); }, false, false, "untouched"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const UIDRef story = test.story();
        UIDList links(fDocument);
        // A stray entry put in beforehand shows whether the list is replaced. If links were
        // appended, a linked story would give 2 instead of 1; if the list were left alone, an
        // unlinked one would give 1 instead of 0.
        links.Append(UID(99));
        EXPECT_EQ(CollectStoryLinks(story, &links), test.links);
        EXPECT_EQ(links.Length(), test.links ? 1 : 0) << "the list is replaced";
        // The list is optional: with nullptr the call still answers whether there are links.
        EXPECT_EQ(CollectStoryLinks(story, nullptr), test.links);
        InterfacePtr<ILinkResource> resource(GetStoryLinkObject(story));
        EXPECT_EQ(resource != nullptr, test.links);
        // A marker value: a story without a link must leave the caller's title as it was, not
        // empty it.
        WideString title("untouched");
        GetLinkTitle(title, story);
        EXPECT_EQ(title.GetUTF8String(), test.title);
        EXPECT_EQ(IsLinkedEditableStory(story), test.linkedEditable);
    }
}

// The table above has a locked story without any link. Here the link and the raw document stay and
// only the class changes, so the lock alone must turn the answer to false.
TEST_F(StoryLinks, ALockedLinkedStoryIsNotEditable)
{
    const UIDRef story = LinkedStory(true);
    ASSERT_TRUE(IsLinkedEditableStory(story));
    Host::ObjectImage image = fDocument->CaptureImage(story.GetUID());
    image.objectClass = kLockedStoryBoss;
    // && fixes the order: the object is removed first, then put back from the image with its new
    // class. It returns under the same UID, so the link still finds it, as the next check
    // confirms.
    ASSERT_TRUE(fDocument->RemoveObject(story.GetUID()) && fDocument->RestoreImage(image));
    EXPECT_TRUE(CollectStoryLinks(story, nullptr));
    EXPECT_FALSE(IsLinkedEditableStory(story));
}

TEST_F(StoryLinks, TheStoryBeingExportedIsMarkedOnlyWhileItsScopeLastsEvenWhenTheExportThrows)
{
    const UIDRef story = LinkedStory(true);
    InterfacePtr<IPMUnknown> model(story, IID_ITEXTMODEL);
    InterfacePtr<IPMUnknown> other(fLink, IID_ILINK);
    // A null argument asks whether any story is being exported; an object asks about that one.
    EXPECT_FALSE(IsStoryBeingExported(nullptr));
    EXPECT_FALSE(IsStoryBeingExported(model.get()));
    try
    {
        // The scope needs a name: an unnamed temporary would be destroyed at the end of this
        // statement and take the mark with it.
        const StoryBeingExportedScope scope(story);
        EXPECT_TRUE(IsStoryBeingExported(nullptr));
        EXPECT_TRUE(IsStoryBeingExported(model.get()));
        EXPECT_FALSE(IsStoryBeingExported(other.get()));
        // Leaving by exception unwinds the scope, so its destructor has to clear the mark; nothing
        // after the throw could do it.
        throw std::runtime_error("the export threw");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_FALSE(IsStoryBeingExported(nullptr));
    EXPECT_FALSE(IsStoryBeingExported(model.get()));
}

TEST_F(StoryLinks, RestoringTheModificationStateGivesTheCommandUnprocessed)
{
    const UIDRef story = LinkedStory(true);
    InterfacePtr<ILink> link(fLink, IID_ILINK);
    // Brings the link to state 0 first, so that the 1 at the end can come only from the second
    // command.
    CmdUtils::ProcessCommand(InterfacePtr<ICommand>(RestoreStoryModificationState(story, 0, 0, 0)).get());
    ASSERT_EQ(link->GetObjectModificationState(), 0);

    InterfacePtr<ICommand> command(RestoreStoryModificationState(story, 1, 0, 1));
    ASSERT_TRUE(command);
    InterfacePtr<IInt16ListData> flags(command, IID_IINT16LISTDATA);
    // The three arguments travel in the command's list in the order they were given.
    EXPECT_EQ(flags->Get(), (std::vector<int16>{1, 0, 1}));
    ASSERT_EQ(command->GetItemList()->Length(), 1);
    // The command acts on the story, not on its link, though the effect is read from the link.
    EXPECT_EQ(command->GetItemList()->GetRef(0), story);
    EXPECT_EQ(link->GetObjectModificationState(), 0) << "not processed yet";
    EXPECT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
    EXPECT_EQ(link->GetObjectModificationState(), 1) << "the story counts as edited";
}
TEST_F(StoryLinks, PreparingAnUpdateKeepsTheStorysTextAsItsSnapshotAndReportsAStoryThatDoesNotExport)
{
    const UIDRef story = LinkedStory(true);
    InterfacePtr<IStoryContent> content(story, IID_ISTORYCONTENT);
    StoryParagraph paragraph;
    paragraph.style = WideString("ParagraphStyle/$ID/NormalParagraphStyle");
    StoryRun run;
    run.text = WideString("Edited here");
    paragraph.runs.push_back(run);
    content->SetParagraphs({paragraph});
    InterfacePtr<ILinkResource> resource(GetStoryLinkObject(story));
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    ASSERT_TRUE(text);
    // Set beforehand so that its release by PrepareStoryUpdate can be seen.
    text->SetHeldForLinkUpdate(kTrue);
    // The global error outlives single calls; one left from before would be taken for the result
    // of the update.
    ErrorUtils::PMClearGlobalError();
    PrepareStoryUpdate(story, resource.get());
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    EXPECT_FALSE(static_cast<Host::TextModelImpl*>(text.get())->IsHeldForLinkUpdate()) << "released for the update";
    const CountedBlockPtr snapshot = GetLocalSnapshot(story);
    ASSERT_TRUE(snapshot);
    // Built with an explicit length, since a counted block carries its size and need not end in a
    // null character.
    EXPECT_NE(std::string(snapshot->Chars(), snapshot->length).find("Edited here"), std::string::npos);

    // No object stands behind kInvalidUID, so there is nothing to export: the failure arrives as
    // kCancel in the global error, with a message.
    PrepareStoryUpdate(UIDRef(fDocument, kInvalidUID), resource.get());
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kCancel);
    EXPECT_NE(ErrorUtils::PMGetGlobalErrorString().GetUTF8String().find("could not be merged"), std::string::npos)
        << ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    EXPECT_NE(std::string(GetLocalSnapshot(story)->Chars(), GetLocalSnapshot(story)->length).find("Edited here"),
              std::string::npos)
        << "kept";
    // The failure was provoked on purpose and must not reach tests that run later in this process.
    ErrorUtils::PMClearGlobalError();
}
} // namespace
