// Sending a placed story back: the tests that enable it, and the ways the update of the remote
// document and the export as a new document end before anything reaches the back end.
#include "UIFixture.h"

#include <functional>
#include <stdexcept>

#include "CmdUtils.h"
#include "ICommand.h"
#include "links/LinkObjects.h"

#include "IDataBase.h"
#include "IDocument.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "UIDList.h"
#include "URI.h"
#include "database/Database.h"
#include "model/IVeltroPreferences.h"
#include "model/IVeltroUserData.h"
#include "model/VeltroID.h"
#include "PreferenceUtils.h"
#include "session/DocumentManager.h"
#include "text/StoryContentImpl.h"
#include "IObjectModel.h"
#include "ui/VTUILoginFlow.h"
#include "ui/VeltroUIID.h"

namespace
{
class SendBack : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost();
        ASSERT_TRUE(LoginWithProgress(kVTGDocsRemoteServiceBoss));
        const std::string id = RunDrive({"create", "Plan", "--paragraph", "first words"});
        fDocument = fRuntime->Documents().NewDocument(PMString("Report"));
        ASSERT_TRUE(fDocument);
        const URI uri(WideString(("VTGDocs://user@example.test@/document:" + id + "?name=Plan").c_str()));
        ASSERT_EQ(Utils()->ImportRemoteDocument(uri, UIDRef(fDocument, fDocument->GetRootUID()), kTrue, kFalse, 0,
                                                kFalse, kFalse),
                  kSuccess);
        fStory = OnlyStory();
        InterfacePtr<ILinkManager> manager(fDocument, fDocument->GetRootUID(), IID_ILINKMANAGER);
        ASSERT_EQ(manager->CountLinks(), 1);
        fLink = UIDRef(fDocument, manager->GetNthLink(0));
        ErrorUtils::PMClearGlobalError();
    }
    UIDRef OnlyStory() const
    {
        for (int32 i = 0; i < fDocument->CountUIDs(); ++i)
            if (fDocument->GetClass(fDocument->GetNthUID(i)) == kTextStoryBoss)
                return UIDRef(fDocument, fDocument->GetNthUID(i));
        return UIDRef();
    }
    void TypeLocalEdit()
    {
        InterfacePtr<IStoryContent> content(fStory, IID_ISTORYCONTENT);
        ASSERT_TRUE(dynamic_cast<Host::StoryContentImpl*>(content.get())->InsertText(0, WideString("New ")));
    }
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

    Host::Database* fDocument = nullptr;
    UIDRef fStory;
    UIDRef fLink;
};

TEST_F(SendBack, ALinkedStoryCanBeUpdatedOnlyOnceEditedHereAndWhileItIsNotLocked)
{
    UIDList stories(fStory);
    EXPECT_EQ(Utils()->HasLinkedEditableStory(stories), kTrue);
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
    const UID resource = InterfacePtr<ILink>(fLink, IID_ILINK)->GetResource();
    struct Case
    {
        const char* name;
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
        EXPECT_EQ(GlobalErrorText(), Host::HostUI::Shown(ErrorUtils::PMGetErrorString(test.expected)))
            << "no message of its own";
        EXPECT_EQ(BarsOpened(), bars);
    }
}

TEST_F(SendBack, AnUpdateOfAForeignLinkOrWithoutUploadsOrSessionEndsBeforeAnyBar)
{
    TypeLocalEdit();
    struct Case
    {
        const char* name;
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
             impl->SetValues(URI(WideString("file:///tmp/plan.txt")), ILinkResource::kCurrent, WideString(), 0, 0);
         },
         kVTNoRemoteServiceError},
    };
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
    InterfacePtr<IVeltroUserData> user(static_cast<IVeltroUserData*>(::CreateObject(kVTUIActionComponentBoss, IID_IVELTROUSERDATA)));
    ASSERT_TRUE(user);
    user->SetServiceID(kVTGDocsRemoteServiceBoss);
    InterfacePtr<IDocument> document(fDocument, fDocument->GetRootUID(), IID_IDOCUMENT);
    const std::string before = DriveList();
    for (const UIDRef& story : {UIDRef(), UIDRef(fDocument, kInvalidUID)})
    {
        ErrorUtils::PMClearGlobalError();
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
    EXPECT_EQ(Utils()->ExportStoryAsNewDocument(nil, document.get(), fStory, user.get(), WideString("Copy"),
                                                WideString(), kTrue, 1),
              kVTUploadDisabledError);
}


} // namespace
