// Dragged data into the remote-asset flavor: which payloads a remote service recognises, their
// size limits (measured before reading), desktop shortcut files, and the URI list filled.
#include "UIFixture.h"

#include <fstream>

#include "IDataExchangeHandler.h"
#include "IDataObjectIterator.h"
#include "IDragDropController.h"
#include "IObjectModel.h"
#include "dataexchange/HeadlessDataExchange.h"
#include "model/IVeltroURIListData.h"
#include "model/VeltroID.h"
#include "ui/VeltroUIID.h"
#include "ui/VTUIFindRemoteAssets.h"

namespace
{
// Feeds dragged payloads to the code that looks for remote documents, at three levels:
// FindRemoteAssets called directly, a data exchange handler created on its own, and a whole drag
// through the drag controller. Payloads are built in memory by the class's small helpers, and
// desktop files are written into the test's home folder first. A recognised payload ends up as an
// entry in the URI list that sits on the handler's own object; an unrecognised one ends in
// kVTUINoURIError. Global errors outlive a call, so a check that depends on the error has to know
// which call set it.
constexpr ClassID kRemoteAssetDEHandlerBoss{0x13ED05};
const std::string kID = "1aApeQMjyLfKbS-hVZkZhkyYeDjvmiyZQD6yQzPFFKB8";
const std::string kSheetURL = "https://docs.google.com/spreadsheets/d/" + kID + "/edit";

// The sheet's URL made exactly that long with its query.
std::string SheetURLOfLength(size_t length)
{
    std::string url = kSheetURL + "?usp=";
    // The fixed part is 93 bytes, so a length of 1023 gets 930 padding characters. The length must
    // be at least 93, because the unsigned subtraction would otherwise wrap to a huge count.
    return url + std::string(length - url.size(), 'x');
}

class RemoteAssetDrop : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost();
    }
    InterfacePtr<IDataExchangeHandler> Handler() const
    {
        // A new object is created on each call, so the handler's URI list does not carry over from
        // another test.
        return InterfacePtr<IDataExchangeHandler>(
            static_cast<IDataExchangeHandler*>(::CreateObject(kRemoteAssetDEHandlerBoss, IID_IDATAEXCHANGEHANDLER)));
    }
    std::string File(const std::string& name, const std::string& content)
    {
        const std::string path = fHome.Path() + "/" + name;
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // disk before the path goes into a payload.
        std::ofstream(path) << content;
        return path;
    }
    static Host::DragPayload Text(std::string text)
    {
        Host::DragPayload payload;
        // Just the text flavor is filled; the other fields keep their defaults, so a result can be
        // put down to this one flavor.
        payload.text = std::move(text);
        return payload;
    }
    static Host::DragPayload URL(std::string url)
    {
        Host::DragPayload payload;
        payload.url = std::move(url);
        return payload;
    }
};

TEST_F(RemoteAssetDrop, PayloadsAreRecognisedWithinTheirLimits)
{
    struct Case
    {
        const char* what;
        Host::DragPayload payload;
        bool recognised;
        bool read; // the payload's bytes were read
    };
    // The limits are tested on both sides: text passes at 1,023 bytes and is refused at 1,024, a
    // URL passes at 65,536 bytes and is refused at 65,537. Refused for length means no byte was
    // read, while an address that names no document has to be read before it can be refused. The
    // foreign host merely begins with the Google name, which must not be enough for a match.
    const Case cases[] = {
        {"a text of 1,023 bytes holding a sheet's URL", Text(SheetURLOfLength(1023)), true, true},
        {"the same text of 1,024 bytes", Text(SheetURLOfLength(1024)), false, false},
        {"a URL of 64 KiB", URL(SheetURLOfLength(64 * 1024)), true, true},
        {"a URL one byte longer", URL(SheetURLOfLength(64 * 1024 + 1)), false, false},
        {"a document ID as text", Text(kID), true, true},
        {"an address that names no document", URL("https://example.test/document/d/" + kID + "/edit"), false, true},
        {"a Google address on a foreign host", Text("https://docs.google.com.evil.example/spreadsheets/d/" + kID + "/edit"),
         false, true},
        {"nothing in any flavor", Host::DragPayload(), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        InterfacePtr<IPMDataObject> data = Host::NewDataObject(c.payload);
        DataExchangeResponse response;
        // Null in place of the asset list asks for the response alone, without collecting what was
        // found.
        FindRemoteAssets(response, data.get(), nullptr);
        EXPECT_EQ(response.CanDo(), c.recognised);
        // The cast gives access to the host object's own counters, which the data object interface
        // does not offer. It relies on Host::NewDataObject making this class.
        const auto* object = static_cast<const Host::HeadlessDataObjectImpl*>(data.get());
        EXPECT_EQ(object->fBytesRead > 0, c.read) << "limits are measured before reading";
        EXPECT_EQ(object->fStreamsOut, 0) << "every stream is handed back";
    }
}

TEST_F(RemoteAssetDrop, TheHandlerFillsTheURIListOrSaysThatNoDocumentWasFound)
{
    InterfacePtr<IDataExchangeHandler> handler = Handler();
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->GetFlavor(), PMFlavor(21057));
    // The list starts with a flavor already in it, to show that GetExternalFlavors appends to the
    // caller's list instead of replacing it. That first flavor is not one the handler converts,
    // hence the exception in the loop below.
    PMFlavorList flavors = {kPMSysFileFlavor};
    handler->GetExternalFlavors(flavors);
    EXPECT_EQ(flavors, (PMFlavorList{kPMSysFileFlavor, kDesktopExternalFlavor, kURLExternalFlavor, kTEXTExternalFlavor}));
    for (PMFlavor flavor : flavors)
        EXPECT_EQ(handler->IsExternalFlavor(flavor), flavor != kPMSysFileFlavor ? kTrue : kFalse);

    InterfacePtr<IPMDataObject> sheet = Host::NewDataObject(URL(kSheetURL + "#gid=0"));
    EXPECT_TRUE(handler->CanConvertExternalFlavor(sheet.get()).CanDo());
    // Asking whether the payload can be converted must leave the list empty; the import is what
    // fills it.
    EXPECT_EQ(handler->IsEmpty(), kTrue);
    EXPECT_EQ(handler->ImportExternalData(sheet.get()), kSuccess);
    // The list is a second interface of the handler's own object, so this pointer also sees the
    // later Clear and the failed import.
    InterfacePtr<IVeltroURIListData> uris(handler.get(), IID_IVELTROURILISTDATA);
    ASSERT_EQ(uris->Count(), 1);
    EXPECT_EQ(uris->At(0).GetComponent(URI::kScheme), WideString("VTGDocs"));
    EXPECT_EQ(handler->IsEmpty(), kFalse);
    handler->Clear();
    EXPECT_EQ(handler->IsEmpty(), kTrue);

    InterfacePtr<IPMDataObject> unknown = Host::NewDataObject(URL("https://example.test/nothing"));
    EXPECT_FALSE(handler->CanConvertExternalFlavor(unknown.get()).CanDo());
    // The import itself returns the plain kFailure; the specific reason is found in the global
    // error code.
    EXPECT_EQ(handler->ImportExternalData(unknown.get()), kFailure);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kVTUINoURIError);
    EXPECT_EQ(uris->Count(), 0);
}

TEST_F(RemoteAssetDrop, OfTwoDesktopFilesOnlyTheShortcutGivesADocument)
{
    Host::DragPayload payload;
    payload.files = {File("notes.txt", "a text file, not a shortcut to anything at all"),
                     File("Costs.gsheet", "{\"url\": \"" + kSheetURL + "\", \"doc_id\": \"" + kID + "\"}")};
    InterfacePtr<IPMDataObject> data = Host::NewDataObject(payload);
    std::vector<RecognisedAsset> assets;
    DataExchangeResponse response;
    FindRemoteAssets(response, data.get(), &assets);
    EXPECT_TRUE(response.CanDo());
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0].service, kVTGDocsRemoteServiceBoss);
    EXPECT_EQ(assets[0].uri.GetComponent(URI::kScheme), WideString("VTGDocs"));

    Host::DragPayload plain;
    plain.files = {File("notes.txt", "plain")};
    // The response still says yes from the call above, so a no here also shows that
    // FindRemoteAssets resets what it is given.
    FindRemoteAssets(response, Host::NewDataObject(plain).get(), nullptr);
    EXPECT_FALSE(response.CanDo()) << "a desktop drag without a shortcut and without text is not recognised";
}

TEST_F(RemoteAssetDrop, ADragIsInternalisedIntoTheRemoteAssetFlavorByTheUIsHandler)
{
    constexpr PMFlavor kRemoteAssetFlavor = 21057;
    // The second pass repeats the same drag in the same host. If the list kept its entry from the
    // first pass, the count at the end would be 2.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        InterfacePtr<IDragDropController> drag = Host::NewDrag(URL(kSheetURL + "#gid=0"));
        ASSERT_TRUE(drag);
        InterfacePtr<IDataObjectIterator> data(drag.get(), IID_IDATAOBJECTITERATOR);
        EXPECT_FALSE(data->FlavorResponse(kRemoteAssetFlavor).CanDo()) << "the drag comes from outside";
        EXPECT_TRUE(data->FlavorResponse(kURLExternalFlavor).CanDo());
        EXPECT_TRUE(drag->CanInternalizeFlavor(kRemoteAssetFlavor).CanDo());
        // Before the drag is internalised there is no handler to query; the successful
        // InternalizeDrag below is what provides one.
        EXPECT_EQ(InterfacePtr<IDataExchangeHandler>(drag->QueryDataExchangeHandler()).get(), nullptr);
        EXPECT_EQ(drag->InternalizeDrag(0, kRemoteAssetFlavor), kSuccess);
        InterfacePtr<IDataExchangeHandler> handler(drag->QueryDataExchangeHandler());
        ASSERT_TRUE(handler);
        EXPECT_EQ(handler->GetFlavor(), kRemoteAssetFlavor);
        InterfacePtr<IVeltroURIListData> uris(handler.get(), IID_IVELTROURILISTDATA);
        EXPECT_EQ(uris->Count(), 1) << "each drag starts from an empty list";
    }
    InterfacePtr<IDragDropController> unknown = Host::NewDrag(Text("no document here"));
    EXPECT_FALSE(unknown->CanInternalizeFlavor(kRemoteAssetFlavor).CanDo());
    // The controller hands on the specific code, unlike the handler's ImportExternalData, which
    // answers kFailure for the same kind of payload.
    EXPECT_EQ(unknown->InternalizeDrag(0, kRemoteAssetFlavor), kVTUINoURIError) << "the handler's own error";
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kVTUINoURIError);
    // A URL's bytes come with the drop: its flavor is enough to take it, and the handler finds
    // no document in it only then.
    InterfacePtr<IDragDropController> page = Host::NewDrag(URL("https://example.test/x"));
    EXPECT_TRUE(page->CanInternalizeFlavor(kRemoteAssetFlavor).CanDo());
    // The error of the previous drag is still set, so it is cleared to make sure that the code
    // returned next comes from this drag.
    ErrorUtils::PMClearGlobalError();
    EXPECT_EQ(page->InternalizeDrag(0, kRemoteAssetFlavor), kVTUINoURIError);
    EXPECT_EQ(unknown->InternalizeDrag(0, PMFlavor(0x1234)), kFailure) << "no handler of that flavor";
}
} // namespace
