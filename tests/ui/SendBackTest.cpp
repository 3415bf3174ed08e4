// Sending a placed story back: the tests that enable it, and the ways the update of the remote
// document and the export as a new document end before anything reaches the back end.
#include "UIFixture.h"

#include <functional>
#include <stdexcept>

#include "CmdUtils.h"
#include "ICommand.h"
#include "ICommandProcessor.h"
#include "links/LinkObjects.h"

#include "IDataBase.h"
#include "IDocument.h"
#include "IKeyedStoryData.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "UIDList.h"
#include "URI.h"
#include "database/Database.h"
#include "model/IVeltroPreferences.h"
#include "model/IVeltroUserData.h"
#include "model/VeltroID.h"
#include "remote/IVeltroRemoteService.h"
#include "PreferenceUtils.h"
#include "session/DocumentManager.h"
#include "text/StoryContentImpl.h"
#include "IObjectModel.h"
#include "ui/VTUILoginFlow.h"
#include "ui/VeltroUIID.h"

namespace
{
// Starts each test with one remote document of two paragraphs, imported into a new local document
// as one story with one link, and with no local edit yet. The tests act on fStory and fLink, and
// see the remote side through the drive tool and fID.
class SendBack : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost();
        ASSERT_TRUE(LoginWithProgress(kVTGDocsRemoteServiceBoss));
        // The tool's output is the new document's id, and RunDrive has already cut the line end,
        // so it can go straight into the URI below. Two paragraphs let a test change one here and
        // the other remotely.
        fID = RunDrive({"create", "Plan", "--paragraph", "first words", "--paragraph", "second words"});
        const std::string& id = fID;
        fDocument = fRuntime->Documents().NewDocument(PMString("Report"));
        ASSERT_TRUE(fDocument);
        const URI uri(WideString(("VTGDocs://user@example.test@/document:" + id + "?name=Plan").c_str()));
        ASSERT_EQ(Utils()->ImportRemoteDocument(uri, UIDRef(fDocument, fDocument->GetRootUID()), kTrue, kFalse, 0,
                                                kFalse, kFalse),
                  kSuccess);
        fStory = OnlyStory();
        InterfacePtr<ILinkManager> manager(fDocument, fDocument->GetRootUID(), IID_ILINKMANAGER);
        // With exactly one link in the document, index 0 can only be the link the import made.
        ASSERT_EQ(manager->CountLinks(), 1);
        fLink = UIDRef(fDocument, manager->GetNthLink(0));
        // Whatever is still pending from the import is dropped, so a global error seen later
        // belongs to the call under test.
        ErrorUtils::PMClearGlobalError();
    }
    // Walks the document's objects and takes the first of class kTextStoryBoss; an empty UIDRef
    // comes back when there is none. After Lock the story has another class and would not be found
    // this way, so the tests use fStory, taken in SetUp.
    UIDRef OnlyStory() const
    {
        for (int32 i = 0; i < fDocument->CountUIDs(); ++i)
            if (fDocument->GetClass(fDocument->GetNthUID(i)) == kTextStoryBoss)
                return UIDRef(fDocument, fDocument->GetNthUID(i));
        return UIDRef();
    }
    // Inserts at position 0, so the first paragraph becomes "New first words", the text the merge
    // test later looks for in the remote document.
    void TypeLocalEdit()
    {
        InterfacePtr<IStoryContent> content(fStory, IID_ISTORYCONTENT);
        ASSERT_TRUE(dynamic_cast<Host::StoryContentImpl*>(content.get())->InsertText(0, WideString("New ")));
    }
    // Locks the story by changing its class. The image has to be captured before the object is
    // removed; the object is then restored from it with the other class and the same UID, so
    // fStory and the link still point at the story.
    void Lock()
    {
        Host::ObjectImage image = fDocument->CaptureImage(fStory.GetUID());
        image.objectClass = kLockedStoryBoss;
        ASSERT_TRUE(fDocument->RemoveObject(fStory.GetUID()) && fDocument->RestoreImage(image));
    }
    void AllowUploads(bool allowed)
    {
        InterfacePtr<IVeltroPreferences> preferences(QuerySessionPreferences<IVeltroPreferences>());
        ASSERT_TRUE(preferences);
        preferences->SetAllowUpload(allowed ? kTrue : kFalse);
    }
    size_t BarsOpened() const { return UI().Bars().size(); }
    std::string DriveList() const { return RunDrive({"list"}); }

    // Makes a new object for each call and sets only the service in it.
    InterfacePtr<IVeltroUserData> User() const
    {
        InterfacePtr<IVeltroUserData> user(
            static_cast<IVeltroUserData*>(::CreateObject(kVTUIActionComponentBoss, IID_IVELTROUSERDATA)));
        user->SetServiceID(kVTGDocsRemoteServiceBoss);
        return user;
    }

    int32 UndoSteps() const
    {
        InterfacePtr<ICommandProcessor> processor(GetExecutionContextSession()->QueryCommandProcessor());
        return processor->CountUndoSteps(fDocument);
    }

    std::string fID;
    Host::Database* fDocument = nullptr;
    // Held as a UIDRef and not as an interface, so it can still be used after Lock has removed and
    // restored the object.
    UIDRef fStory;
    UIDRef fLink;
};

TEST_F(SendBack, ALinkedStoryCanBeUpdatedOnlyOnceEditedHereAndWhileItIsNotLocked)
{
    // The list is made before the lock and asked again after it: the answer changes with the
    // story, not with the list.
    UIDList stories(fStory);
    EXPECT_EQ(Utils()->HasLinkedEditableStory(stories), kTrue);
    // The temporary InterfacePtr lives until the end of the whole expression, so the raw pointer
    // taken from it is valid throughout the call.
    EXPECT_TRUE(Utils()->IsStoryEditable(InterfacePtr<IPMUnknown>(fStory, IID_ITEXTMODEL).get()));
    EXPECT_FALSE(Utils()->CanUpdateOriginal(fLink)) << "nothing to send yet";

    TypeLocalEdit();
    EXPECT_TRUE(Utils()->CanUpdateOriginal(fLink));

    Lock();
    EXPECT_FALSE(Utils()->CanUpdateOriginal(fLink));
    EXPECT_FALSE(Utils()->IsStoryEditable(InterfacePtr<IPMUnknown>(fStory, IID_ITEXTMODEL).get()));
    EXPECT_EQ(Utils()->HasLinkedEditableStory(stories), kFalse);
}

// Each way the update ends before its first bar: the global error, its message or none.
TEST_F(SendBack, AnUpdateThatCannotStartSaysWhyBeforeAnyBar)
{
    TypeLocalEdit();
    // Read before the loop, because the last case needs the resource's UID to delete it.
    const UID resource = InterfacePtr<ILink>(fLink, IID_ILINK)->GetResource();
    struct Case
    {
        const char* name;
        // A function and not a value, so a case changes the document only when its turn comes. The
        // case that deletes the resource stands last, since nothing puts the resource back.
        std::function<UIDRef()> link;
        ErrorCode expected;
    };
    const Case cases[] = {
        {"no link", [] { return UIDRef(); }, kFailure},
        {"not a link", [this] { return fStory; }, kFailure},
        {"a link without its resource",
         [this, resource]
         {
             fDocument->DeleteUID(resource);
             return fLink;
         },
         kFailure},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ErrorUtils::PMClearGlobalError();
        const size_t bars = BarsOpened();
        EXPECT_EQ(Utils()->UpdateOriginal(test.link(), 1), test.expected);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), test.expected);
        // The expected text is the standard string for the code, passed through the same Shown as
        // the actual one. The check fails as soon as the update sets a message of its own.
        EXPECT_EQ(GlobalErrorText(), Host::HostUI::Shown(ErrorUtils::PMGetErrorString(test.expected)))
            << "no message of its own";
        EXPECT_EQ(BarsOpened(), bars);
    }
}

// The cases build on each other and must keep their order. The second turns uploads on again and
// ends the session; the third runs while still logged out, yet expects kVTNoRemoteServiceError, so
// a missing service is reported ahead of a missing session.
TEST_F(SendBack, AnUpdateOfAForeignLinkOrWithoutUploadsOrSessionEndsBeforeAnyBar)
{
    TypeLocalEdit();
    struct Case
    {
        const char* name;
        // Returns void because the ASSERT_TRUE in the second case can only be used in a function
        // that returns nothing.
        std::function<void()> arrange;
        ErrorCode expected;
    };
    const Case cases[] = {
        {"uploads off", [this] { AllowUploads(false); }, kVTUploadDisabledError},
        {"logged out",
         [this]
         {
             AllowUploads(true);
             ASSERT_TRUE(Utils()->Logout(kVTGDocsRemoteServiceBoss, WideString()));
         },
         kVTNotLoggedInError},
        {"a file's link",
         [this]
         {
             InterfacePtr<ILink> link(fLink, IID_ILINK);
             InterfacePtr<ILinkResource> resource(fDocument, link->GetResource(), IID_ILINKRESOURCE);
             auto* impl = dynamic_cast<Host::LinkResourceImpl*>(resource.get());
             // Only the address is made foreign: the link and its edited story stay as they were,
             // and no remote service answers for a file address.
             impl->SetValues(URI(WideString("file:///tmp/plan.txt")), ILinkResource::kCurrent, WideString(), 0, 0);
         },
         kVTNoRemoteServiceError},
    };
    // The tool works on the store itself and needs no session in the host, so the two lists can be
    // compared even after the log-out.
    const std::string before = DriveList();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ErrorUtils::PMClearGlobalError();
        test.arrange();
        const size_t bars = BarsOpened();
        EXPECT_EQ(Utils()->UpdateOriginal(fLink, 1), test.expected);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), test.expected);
        EXPECT_EQ(BarsOpened(), bars);
    }
    EXPECT_EQ(DriveList(), before);
}

TEST_F(SendBack, AnExportAsNewOfAnInvalidStoryUploadsNothingAndGivesNoURI)
{
    InterfacePtr<IVeltroUserData> user = User();
    InterfacePtr<IDocument> document(fDocument, fDocument->GetRootUID(), IID_IDOCUMENT);
    const std::string before = DriveList();
    // Two kinds of invalid story: no database at all, and the right database without an object.
    for (const UIDRef& story : {UIDRef(), UIDRef(fDocument, kInvalidUID)})
    {
        ErrorUtils::PMClearGlobalError();
        // A marker value: finding it unchanged below shows that a failed export does not write to
        // its output.
        URI created(WideString("untouched:"));
        EXPECT_EQ(Utils()->ExportStoryAsNewDocument(&created, document.get(), story, user.get(), WideString("Copy"),
                                                    WideString(), kTrue, 1),
                  kVTNothingExportedError);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kVTNothingExportedError);
        EXPECT_NE(GlobalErrorText().find("Copy"), std::string::npos) << GlobalErrorText();
        EXPECT_EQ(created.GetURI(), WideString("untouched:"));
    }
    EXPECT_EQ(DriveList(), before);
    AllowUploads(false);
    // The story is valid this time, so the refusal comes from the upload setting alone.
    EXPECT_EQ(Utils()->ExportStoryAsNewDocument(nil, document.get(), fStory, user.get(), WideString("Copy"),
                                                WideString(), kTrue, 1),
              kVTUploadDisabledError);
}


// The two edits touch different paragraphs: the typing changes the first, and the tool's index 1
// is the second, counted from 0. Both must be in the remote document afterwards, so neither side
// may simply overwrite the other.
TEST_F(SendBack, AnUpdateMergesTheLocalEditWithTheRemoteOneAndLeavesTheStoryCurrent)
{
    TypeLocalEdit();
    RunDrive({"edit", fID, "1", "second words, edited remotely"});
    // Taken after the typing, so a difference at the end can only come from the update.
    const int32 undoBefore = UndoSteps();
    EXPECT_EQ(Utils()->UpdateOriginal(fLink, 1), kSuccess) << GlobalErrorText();
    const std::string shown = RunDrive({"show", fID});
    EXPECT_NE(shown.find("New first words"), std::string::npos) << shown;
    EXPECT_NE(shown.find("second words, edited remotely"), std::string::npos) << shown;
    EXPECT_FALSE(Utils()->CanUpdateOriginal(fLink)) << "nothing left to send";
    InterfacePtr<ILink> link(fLink, IID_ILINK);
    InterfacePtr<ILinkResource> resource(fDocument, link->GetResource(), IID_ILINKRESOURCE);
    EXPECT_EQ(resource->GetState(), ILinkResource::kCurrent);
    EXPECT_TRUE(link->IsUpToDate());
    EXPECT_EQ(UndoSteps(), undoBefore) << "the export and its aborted sequence left no step";
}

TEST_F(SendBack, AnUpdateOfAStoryThatKeepsNoRemoteDocumentSaysSoAndUploadsNothing)
{
    TypeLocalEdit();
    InterfacePtr<IKeyedStoryData> blobs(fStory, IID_IKEYEDSTORYDATA);
    ASSERT_TRUE(blobs);
    // The copy may lie under the current or the legacy key, so both are removed to leave the story
    // without one.
    blobs->Remove(kStoryRemoteRawKey);
    blobs->Remove(kStoryLegacyRemoteRawKey);
    // The document's text is kept, not just the listing, so a changed paragraph would show too.
    const std::string before = RunDrive({"show", fID});
    EXPECT_EQ(Utils()->UpdateOriginal(fLink, 1), kFailure);
    EXPECT_NE(GlobalErrorText().find("holds no copy of the remote document"), std::string::npos) << GlobalErrorText();
    EXPECT_EQ(RunDrive({"show", fID}), before);
    EXPECT_TRUE(Utils()->CanUpdateOriginal(fLink)) << "the story and its link as they were";
}

TEST_F(SendBack, AnExportAsNewLinksTheStoryToTheNewDocumentInsteadOfItsFormerOne)
{
    InterfacePtr<IDocument> document(fDocument, fDocument->GetRootUID(), IID_IDOCUMENT);
    // Noted before the export, which removes this link.
    const UID former = fLink.GetUID();
    URI created;
    // The kTrue asks for the story to be linked to the new document; the later call with kFalse
    // leaves the link alone.
    ASSERT_EQ(Utils()->ExportStoryAsNewDocument(&created, document.get(), fStory, User().get(), WideString("Copy"),
                                                WideString(), kTrue, 1),
              kSuccess)
        << GlobalErrorText();
    EXPECT_NE(created.GetURI().GetUTF8String().find("name=Copy"), std::string::npos) << created.GetURI().GetUTF8String();
    EXPECT_NE(DriveList().find("Copy"), std::string::npos);
    EXPECT_FALSE(fDocument->IsValidUID(former)) << "the old link is gone";
    InterfacePtr<ILinkManager> manager(fDocument, fDocument->GetRootUID(), IID_ILINKMANAGER);
    // Still one link: the new one takes the place of the former and is not added beside it.
    ASSERT_EQ(manager->CountLinks(), 1);
    InterfacePtr<ILink> link(fDocument, manager->GetNthLink(0), IID_ILINK);
    EXPECT_EQ(link->GetObject(), fStory.GetUID());
    InterfacePtr<ILinkResource> resource(fDocument, link->GetResource(), IID_ILINKRESOURCE);
    // The new link's address must be one that a remote service answers for, or a later update of
    // it would end with kVTNoRemoteServiceError.
    EXPECT_TRUE(InterfacePtr<IVeltroRemoteService>(Utils()->QueryRemoteServiceForURI(resource->GetURI())));
    EXPECT_EQ(resource->GetName(kTrue), WideString("Copy"));

    // Without a link the new document is made and the story keeps its link.
    ASSERT_EQ(Utils()->ExportStoryAsNewDocument(nil, document.get(), fStory, User().get(), WideString("Second"),
                                                WideString(), kFalse, 1),
              kSuccess);
    EXPECT_NE(DriveList().find("Second"), std::string::npos);
    EXPECT_EQ(manager->CountLinks(), 1);
}
} // namespace
