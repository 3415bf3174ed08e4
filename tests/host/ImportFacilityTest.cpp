// The host's import of a URI onto the selection: with replace-selected-item the selected text
// story of that document is imported into and linked to the placed document instead.
#include "support/HostFixture.h"

#include <map>

#include "CPMUnknown.h"
#include "ErrorUtils.h"
#include "IDocument.h"
#include "IImportFacility.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceFactory.h"
#include "ILinkResourceHandler.h"
#include "IObjectModel.h"
#include "IStoryContent.h"
#include "ITextImportPreferences.h"
#include "ImplementationRegistration.h"
#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "URI.h"
#include "database/Database.h"
#include "IFrame.h"
#include "IFrameList.h"
#include "layout/LayoutObjects.h"
#include "links/ImportFacilityImpl.h"
#include "links/LinkObjects.h"
#include "selection/SelectionManagerImpl.h"
#include "selection/SelectionTargets.h"
#include "session/DocumentManager.h"

namespace
{
// These are defined in the same object model as the host's own classes and implementations, so
// none of them may be a number the host already uses.
constexpr ImplementationID kTestSchemeFactoryImpl{0x7E0420};
constexpr ImplementationID kTestSchemeHandlerImpl{0x7E0421};
constexpr ClassID kTestSchemeProviderBoss{0x7E0422};
constexpr ClassID kTestSchemeHandlerBoss{0x7E0423};
constexpr ClassID kTestImportProviderBoss{0x7E0424};

// "test:NAME" reads as a story of one paragraph saying NAME.
std::string& IcmlOf(const std::string& name)
{
    // Static, so that the returned reference outlives the call: a read stream is built on a
    // pointer into this buffer. A std::map leaves its elements in place when others are added, so
    // texts handed out earlier stay valid.
    static std::map<std::string, std::string> texts;
    std::string& text = texts[name];
    // Empty means that operator[] has just created the entry, so the text is built at the first
    // request and reused later. The name goes into the XML unescaped and has to be plain text.
    if (text.empty())
        text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document><Story><ParagraphStyleRange "
               "AppliedParagraphStyle=\"ParagraphStyle/$ID/NormalParagraphStyle\"><CharacterStyleRange><Content>" +
               name + "</Content></CharacterStyleRange></ParagraphStyleRange></Story></Document>";
    return text;
}

// Handler of the "test" scheme. It has no state: each resource counts as present, names and
// equality come straight from the URI, and the content is generated, so the tests need no files on
// disk.
class TestSchemeHandler final : public CPMUnknown<ILinkResourceHandler>
{
public:
    explicit TestSchemeHandler(IPMUnknown* boss) : CPMUnknown<ILinkResourceHandler>(boss) {}
    bool16 Init(const UIDRef&, const URI&) override { return kTrue; }
    bool16 HasResourcePath(const UIDRef&, const URI&) override { return kTrue; }
    bool16 IsSameResource(const URI& a, const URI& b) override { return a == b ? kTrue : kFalse; }
    WideString GetShortName(const UIDRef&, const URI& uri, bool16) override { return uri.GetURI(); }
    WideString GetLongName(const UIDRef&, const URI& uri, bool16) override { return uri.GetURI(); }
    bool16 AreEquivalentStamps(const WideString& a, const WideString& b) override { return a == b ? kTrue : kFalse; }
    bool16 HasAccount(const UIDRef&, const URI&) override { return kTrue; }
    IPMStream* CreateReadStream(const UIDRef&, const URI& uri) override
    {
        // For "test:plan" the path component is "plan", which becomes the text of the story that
        // the importer reads.
        const std::string& text = IcmlOf(uri.GetComponent(URI::kPath).GetUTF8String());
        return StreamUtil::CreatePointerStreamRead(text.data(), text.size());
    }
    ErrorCode OpenInEditor(const UIDRef&, const URI&, const ApplicationInfo&) override { return kFailure; }
};

class TestSchemeFactory final : public CPMUnknown<ILinkResourceFactory>
{
public:
    explicit TestSchemeFactory(IPMUnknown* boss) : CPMUnknown<ILinkResourceFactory>(boss) {}
    // Assigns the list, so whatever the caller had in it is replaced.
    void GetSchemes(std::vector<WideString>& out) const override { out = {WideString("test")}; }
    IPMUnknown* CreateHandler() const override { return ::CreateObject(kTestSchemeHandlerBoss, IID_ILINKRESOURCEHANDLER); }
    IPMUnknown* CreateHelperHandler() const override { return nil; }
};

// Gives each test a document that links its imported texts, and a URI scheme made for the purpose.
// The helpers reduce the outcome of an import to things easy to compare: the UID of the story, the
// text of its first run and a list of links.
class ImportFacility : public HostFixture
{
protected:
    void SetUp() override
    {
        // Goes first, because the steps below work on fRuntime from the base class.
        HostFixture::SetUp();
        // Static, because the object model is handed the address of each node and may use it after
        // SetUp has returned.
        static const ImplementationRegistration nodes[] = {
            MakeImplementationRegistration<TestSchemeFactory>(kTestSchemeFactoryImpl),
            MakeImplementationRegistration<TestSchemeHandler>(kTestSchemeHandlerImpl)};
        Host::ObjectModel& model = fRuntime->Objects();
        for (const ImplementationRegistration& node : nodes)
            model.RegisterImplementation(HostTest::kTestPluginID, &node, nullptr);
        // The provider class joins the host's generic service provider with the factory registered
        // above. The factory then creates handlers from the separate handler class below.
        model.DefineClass({kTestSchemeProviderBoss, kInvalidClass, HostTest::kTestPluginID, "kTestSchemeProviderBoss",
                           {{IID_IK2SERVICEPROVIDER, kCLinkResourceProviderImpl, kHostPluginID},
                            {IID_ILINKRESOURCEFACTORY, kTestSchemeFactoryImpl, HostTest::kTestPluginID}}},
                          nullptr);
        model.DefineClass({kTestSchemeHandlerBoss, kInvalidClass, HostTest::kTestPluginID, "kTestSchemeHandlerBoss",
                           {{IID_ILINKRESOURCEHANDLER, kTestSchemeHandlerImpl, HostTest::kTestPluginID}}},
                          nullptr);
        // The host's ICML reader as the one import provider.
        model.DefineClass({kTestImportProviderBoss, kInvalidClass, HostTest::kTestPluginID, "kTestImportProviderBoss",
                           {{IID_IK2SERVICEPROVIDER, kCImportProviderProviderImpl, kHostPluginID},
                            {IID_IIMPORTPROVIDER, kICMLImportProviderImpl, kHostPluginID}}},
                          nullptr);
        // Follows the class definitions, so that both provider classes exist when the services
        // start.
        fRuntime->StartServices();
        fDocument = fRuntime->Documents().NewDocument(PMString("Report"));
        InterfacePtr<IDocument> document(fDocument, fDocument->GetRootUID(), IID_IDOCUMENT);
        InterfacePtr<ITextImportPreferences> linking(document->GetDocWorkSpace(), IID_ITEXTIMPORTPREFERENCES);
        // The tests examine the links of imported stories, so this document has to link the text
        // files placed in it.
        linking->SetLinkPlacedTextFiles(kTrue);
    }
    void TearDown() override
    {
        // The current selection is not a member of the fixture and may still hold objects of a
        // test's documents, so it is emptied before the base class tears down.
        Host::CurrentSelection()->DeselectAll();
        HostFixture::TearDown();
    }
    // Imports "test:NAME"; the story it went into.
    UID Import(const std::string& name, bool replaceSelectedItem)
    {
        InterfacePtr<IImportFacility> facility(
            static_cast<IImportFacility*>(::CreateObject(kImportFacilityBoss, IID_IIMPORTFACILITY)));
        URI uri;
        uri.SetURI(WideString(("test:" + name).c_str()));
        // The error code is global and survives a call. Clearing it first makes the kSuccess below
        // speak for this import alone.
        ErrorUtils::PMClearGlobalError();
        facility->Import(uri, fDocument, replaceSelectedItem ? kTrue : kFalse, 1, 1, kFalse, kFalse);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
        // The result is read through the implementation class, so the cast relies on
        // kImportFacilityBoss being built with ImportFacilityImpl.
        return static_cast<Host::ImportFacilityImpl*>(facility.get())->GetImportedItem().GetUID();
    }
    void SelectOnly(InterfacePtr<IPMUnknown> object)
    {
        std::vector<InterfacePtr<IPMUnknown>> objects;
        objects.push_back(std::move(object));
        Host::CurrentSelection()->Select(std::move(objects));
    }
    std::string TextOf(UID story) const
    {
        // Looks at the first run of the first paragraph, which is all that a generated text has. A
        // story without content, paragraphs or runs gives an empty string, so a test fails on the
        // comparison and not on a bad index; the order of the conditions matters for that.
        InterfacePtr<IStoryContent> content(fDocument, story, IID_ISTORYCONTENT);
        return content && !content->GetParagraphs().empty() && !content->GetParagraphs()[0].runs.empty()
                   ? content->GetParagraphs()[0].runs[0].text.GetUTF8String()
                   : std::string();
    }
    // Each link as "story:resource URI".
    std::vector<std::string> Links() const
    {
        InterfacePtr<ILinkManager> manager(fDocument, fDocument->GetRootUID(), IID_ILINKMANAGER);
        std::vector<std::string> links;
        // Keeps the order of the link manager. The tests compare the whole list, so an extra,
        // missing or moved link fails as well.
        for (int32 i = 0; i < manager->CountLinks(); ++i)
        {
            InterfacePtr<ILink> link(fDocument, manager->GetNthLink(i), IID_ILINK);
            InterfacePtr<ILinkResource> resource(fDocument, link->GetResource(), IID_ILINKRESOURCE);
            links.push_back(std::to_string(link->GetObject().Get()) + ":" + resource->GetURI().GetURI().GetUTF8String());
        }
        return links;
    }
    UID PageItemOf(UID story) const
    {
        // A layout selection is made of page items, not stories, so the way leads from the story
        // through its first frame to the page item. The story must have a frame, since index 0 is
        // taken without a check.
        InterfacePtr<IFrameList> frames(fDocument, story, IID_IFRAMELIST);
        InterfacePtr<IFrame> frame(fDocument, frames->GetNthFrameUID(0), IID_IFRAME);
        return frame->GetPageItemUID();
    }
    Host::Database* fDocument = nullptr;
};

// The steps share one document and build on each other: notes, plan and fresh remain in use, and
// the list of links further down reflects the imports made up to there.
TEST_F(ImportFacility, ReplacingTheSelectedItemImportsIntoItsStoryAndRelinksIt)
{
    const UID notes = Import("notes", false);
    const UID plan = Import("plan", false);
    ASSERT_NE(notes, plan);
    // Not asked to replace: a new story whatever is selected.
    SelectOnly(Host::NewTextSelection(UIDRef(fDocument, notes), 0, 2));
    const UID fresh = Import("fresh", false);
    EXPECT_NE(fresh, notes);
    // A text range: its story takes the document and is linked to it alone.
    EXPECT_EQ(Import("costs", true), notes);
    // Characters 0 to 2 of the story are still selected from the step before. The range serves to
    // find the story; the import replaces the text as a whole, so the first run reads "costs"
    // without a rest of "notes".
    EXPECT_EQ(TextOf(notes), "costs");
    // A frame: the story it shows. The same document again keeps one link.
    UIDList items(fDocument);
    items.Append(PageItemOf(plan));
    SelectOnly(Host::NewLayoutSelection(items));
    EXPECT_EQ(Import("plan", true), plan);
    // The links were made in the order notes, plan, fresh. The one of notes now stands last, as a
    // new link took the place of the old, while plan stays ahead of fresh although it was imported
    // again.
    EXPECT_EQ(Links(), (std::vector<std::string>{std::to_string(plan.Get()) + ":test:plan",
                                                 std::to_string(fresh.Get()) + ":test:fresh",
                                                 std::to_string(notes.Get()) + ":test:costs"}));
    InterfacePtr<ILinkManager> manager(fDocument, fDocument->GetRootUID(), IID_ILINKMANAGER);
    EXPECT_EQ(manager->FindResource([] { URI u; u.SetURI(WideString("test:notes")); return u; }()), kInvalidUID)
        << "the resource no link keeps is gone";
    // Selections that show no text of this document: a new story.
    items = UIDList(fDocument);
    // A newly made page item to which no story has been attached, so the import has no text to
    // replace.
    items.Append(fDocument->NewUID(kTextPageItemBoss));
    SelectOnly(Host::NewLayoutSelection(items));
    // Compared with plan because that was the story behind the previous layout selection, the one
    // an outdated selection would hit.
    EXPECT_NE(Import("bare", true), plan);
    // The selected story lives in a different database from the one imported into. A UID has
    // meaning within its own database, so its number must not be looked up in fDocument.
    Host::Database* other = fRuntime->Documents().NewDocument(PMString("Other"));
    SelectOnly(Host::NewTextSelection(UIDRef(other, other->NewUID(kTextStoryBoss)), 0, 0));
    const UID elsewhere = Import("elsewhere", true);
    EXPECT_TRUE(elsewhere != notes && elsewhere != plan && elsewhere != fresh);
}

// A link stores the stamp of the version that was placed, and the resource holds the stamp of the
// current one. Importing the same document again has to bring the first up to the second without
// making another link.
TEST_F(ImportFacility, ReplacingALinkedStoryWithItsOwnDocumentLeavesTheLinkUpToDateWithTheResource)
{
    const UID plan = Import("plan", false);
    InterfacePtr<ILinkManager> manager(fDocument, fDocument->GetRootUID(), IID_ILINKMANAGER);
    ASSERT_EQ(manager->CountLinks(), 1);
    InterfacePtr<ILink> link(fDocument, manager->GetNthLink(0), IID_ILINK);
    const WideString placed = link->GetStoredStamp();
    // A newer version of the document, as an import's rebase records it on the resource.
    InterfacePtr<ILinkResource> resource(fDocument, link->GetResource(), IID_ILINKRESOURCE);
    // SetValues is reached through the implementation class. The dynamic_cast gives null if a
    // different class stands behind the interface, and the assertion then ends the test before the
    // pointer is used.
    auto* values = dynamic_cast<Host::LinkResourceImpl*>(resource.get());
    ASSERT_NE(values, nullptr);
    // URI and state are passed back unchanged, so the resource stays the same one and differs in
    // its stamp and the numbers after it.
    values->SetValues(resource->GetURI(), resource->GetState(), WideString("revision 2"), 2, 2);
    // The link has a flag of its own, set by hand here to match the newer resource; otherwise the
    // check for IsUpToDate below could pass without any work by the import.
    link->SetUpToDate(kFalse);
    UIDList items(fDocument);
    items.Append(PageItemOf(plan));
    SelectOnly(Host::NewLayoutSelection(items));
    EXPECT_EQ(Import("plan", true), plan);
    // A count of 1 means that the existing link was kept, so the interface pointer fetched before
    // the import can be asked for its new state.
    ASSERT_EQ(manager->CountLinks(), 1);
    EXPECT_TRUE(link->IsUpToDate());
    EXPECT_EQ(link->GetStoredStamp().GetUTF8String(), "revision 2");
    // Shows that the stamp really changed: had the first import already stored "revision 2", the
    // equality above would prove nothing.
    EXPECT_NE(placed.GetUTF8String(), "revision 2");
}
} // namespace
