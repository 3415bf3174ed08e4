// Drops on a layout: which drags the layout takes, the log-in check, and each dropped document's
// metadata before it is placed.
#include "UIFixture.h"

#include "CDragDropTargetFlavorHelper.h"
#include "IDataObjectIterator.h"
#include "IDragDropController.h"
#include "IDragDropTarget.h"
#include "IObjectModel.h"
#include "dataexchange/HeadlessDataExchange.h"
#include "model/VeltroID.h"
#include "session/DocumentManager.h"
#include "ui/VTUILoginFlow.h"
#include "ui/VeltroUIID.h"

namespace
{
const std::string kID = "1aApeQMjyLfKbS-hVZkZhkyYeDjvmiyZQD6yQzPFFKB8";

Host::DragPayload URL(const std::string& url)
{
    Host::DragPayload payload;
    payload.url = url;
    return payload;
}

class LayoutDrop : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost();
    }
    InterfacePtr<IDragDropTarget> Target() const
    {
        return InterfacePtr<IDragDropTarget>(
            static_cast<IDragDropTarget*>(::CreateObject(kLayoutDropTargetBoss, IID_IDRAGDROPTARGET)));
    }
    // Counts transcript lines that contain the part, each line once however often the part occurs
    // in it. Some callers begin the part with a quotation mark to match the start of a quoted
    // text.
    size_t CountLines(const std::string& part) const
    {
        size_t count = 0;
        for (const std::string& line : UI().Transcript())
            count += line.find(part) != std::string::npos;
        return count;
    }
};

TEST_F(LayoutDrop, TheLayoutTakesDragsThatBecomeRemoteDocuments)
{
    InterfacePtr<IDragDropTarget> target = Target();
    InterfacePtr<IDragDropTargetFlavorHelper> helper(target.get(), IID_IDRAGDROPTARGETFLAVORHELPER);
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->GetHelperKind(), 2);
    InterfacePtr<IDragDropController> sheet = Host::NewDrag(URL("https://docs.google.com/spreadsheets/d/" + kID + "/edit"));
    // The iterator is another interface of the drag object itself, so data and controller describe
    // the same drag.
    InterfacePtr<IDataObjectIterator> data(sheet.get(), IID_IDATAOBJECTITERATOR);
    const DragDrop::TargetResponse accepted = helper->CouldAcceptTypes(target.get(), data.get(), nil, sheet.get());
    EXPECT_TRUE(accepted.Accepts());
    EXPECT_EQ(accepted.how, 4);
    // The helper needs both the data and the controller: with either one nil it refuses the drag
    // it has just accepted.
    EXPECT_FALSE(helper->CouldAcceptTypes(target.get(), nil, nil, sheet.get()).Accepts());
    EXPECT_FALSE(helper->CouldAcceptTypes(target.get(), data.get(), nil, nil).Accepts());
    // A text is judged by what it says; a URL by its flavor, as its bytes come with the drop.
    Host::DragPayload text;
    text.text = "https://example.test/x";
    InterfacePtr<IDragDropController> other = Host::NewDrag(text);
    InterfacePtr<IDataObjectIterator> otherData(other.get(), IID_IDATAOBJECTITERATOR);
    EXPECT_FALSE(helper->CouldAcceptTypes(target.get(), otherData.get(), nil, other.get()).Accepts());
    InterfacePtr<IDragDropController> page = Host::NewDrag(URL("https://example.test/x"));
    InterfacePtr<IDataObjectIterator> pageData(page.get(), IID_IDATAOBJECTITERATOR);
    // The address that was refused as text is accepted as a URL. That it names no document comes
    // out only at the drop, as the next test shows.
    EXPECT_TRUE(helper->CouldAcceptTypes(target.get(), pageData.get(), nil, page.get()).Accepts());
}

TEST_F(LayoutDrop, AURLNamingNoDocumentEndsTheDropWithTheNoURIError)
{
    // The log-in and the document come first, as a drop without either ends with another error
    // before its URL counts.
    ASSERT_TRUE(LoginWithProgress(kVTGDocsRemoteServiceBoss));
    fRuntime->Documents().NewDocument(PMString("Report"));
    // Cleared so that the global code read below can come only from the drop.
    ErrorUtils::PMClearGlobalError();
    EXPECT_EQ(Host::DropOnLayout(URL("https://example.test/x"), false), kVTUINoURIError);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kVTUINoURIError) << "not replaced by a code of its own";
    // The drop ended before the placing step announced itself.
    EXPECT_EQ(CountLines("\"Placing the documents dropped"), 0u);
}

TEST_F(LayoutDrop, WithoutADocumentOrALogInNothingIsPlacedAndNoLogInOffered)
{
    const Host::DragPayload sheet = URL("https://docs.google.com/spreadsheets/d/" + kID + "/edit");
    // With no document open the drop fails with the general code. Once there is one, the same drop
    // gets as far as the log-in check and its own error.
    EXPECT_EQ(Host::DropOnLayout(sheet, false), kFailure) << "no layout to drop on";
    fRuntime->Documents().NewDocument(PMString("Report"));
    ErrorUtils::PMClearGlobalError();
    EXPECT_EQ(Host::DropOnLayout(sheet, false), kVTUINotLoggedInError);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kVTUINotLoggedInError);
    EXPECT_EQ(CountLines("Logging in"), 0u);
    // Two drops but one line: the first ended before the check began.
    EXPECT_EQ(CountLines("\"Checking the drop\""), 1u);
}

TEST_F(LayoutDrop, ADocumentWithoutMetadataEndsTheDropWithItsError)
{
    fEnvironment.Set("OSTREL_ANSWERS", fHome.Path() + "/answers.json");
    ASSERT_TRUE(LoginWithProgress(kVTGDocsRemoteServiceBoss));
    fRuntime->Documents().NewDocument(PMString("Report"));
    ErrorUtils::PMClearGlobalError();
    const ErrorCode result =
        Host::DropOnLayout(URL("https://docs.google.com/spreadsheets/d/" + kID + "/edit"), true);
    // The code returned and the global one have to agree, so a caller may go by either.
    EXPECT_EQ(result, kStreamMissingInterfacesError);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kStreamMissingInterfacesError);
    EXPECT_NE(GlobalErrorText().find("could not be found on Google Docs"), std::string::npos) << GlobalErrorText();
    // The text for the whole drop appears and the one for a single document does not, so the
    // metadata is asked for between the two.
    EXPECT_EQ(CountLines("\"Placing the documents dropped from Google Docs\""), 1u);
    EXPECT_EQ(CountLines("Placing “"), 0u) << "no document was placed";
}

TEST_F(LayoutDrop, AKnownDocumentIsLookedUpAndHandedToTheImport)
{
    ASSERT_TRUE(LoginWithProgress(kVTGDocsRemoteServiceBoss));
    // The tool's answer is used as the ID of the new spreadsheet in the dropped URL.
    const std::string sheet = RunDrive({"create", "--type", "spreadsheet", "Costs", "--row", "a|b"});
    fRuntime->Documents().NewDocument(PMString("Report"));
    ErrorUtils::PMClearGlobalError();
    (void)Host::DropOnLayout(URL("https://docs.google.com/spreadsheets/d/" + sheet + "/edit"), false);
    // The title is not part of the URL, so it must come from the metadata lookup. The drop's own
    // result is ignored above, as this test ends at the hand-over to the import.
    EXPECT_EQ(CountLines("Placing “Costs”"), 1u);
}
} // namespace
