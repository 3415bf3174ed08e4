/*
 * Takes one remote document from its stream to a finished story. ImportThis checks the stream,
 * downloads the raw document, settles the options and converts it to ICML. A new story or a plain
 * target receives that ICML; a linked target receives a three-way merge of its last remote
 * document, the new one and its local snapshot. The merge documents and the rebase come after a
 * successful import, since they describe the text the story then holds.
 */
#include <string>

#include "CPMUnknown.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IFormatType.h"
#include "IImportProvider.h"
#include "IPMStream.h"
#include "IUIDData.h"
#include "IURIData.h"
#include "IXferBytesHolder.h"
#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "StringUtils.h"
#include "UtilsBoss.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "model/IVeltroRemoteAssetData.h"
#include "model/IVeltroUTF8StringData.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUtils.h"
#include "model/SessionManagerAccess.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"
#include "remote/IVeltroRemoteService.h"
#include "remote/VTRemoteAsset.h"
#include "workflows/ArAutoTaskProgressBar.h"
#include "workflows/ArMemoryXferBytes.h"
#include "workflows/HyperlinkDestinations.h"
#include "workflows/ICMLImport.h"
#include "workflows/LinkTextFilesState.h"
#include "workflows/MergeUsers.h"
#include "workflows/RebaseStory.h"
#include "workflows/StoryMetadata.h"
#include "workflows/ImportSteps.h"
#include "workflows/VTRemoteServiceProgressRelay.h"

namespace
{

IVeltroUtils* QueryUtils()
{
    return static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS));
}

// Two codes count as success. The conversion path leaves its status as constructed, so the code
// for no status has to pass as well as 0.
bool IsSuccess(int32 code)
{
    return code == kRemoteServiceNoStatus || code == 0;
}

// The core's import of remote documents: the host hands it the read stream of a "VTGDocs"
// resource; it converts the downloaded raw document to ICML with the back end and imports that
// into a new story or the target story. Outcomes are the global error only.
class VTImportProvider final : public CPMUnknown<IImportProvider>
{
public:
    explicit VTImportProvider(IPMUnknown* boss) : CPMUnknown<IImportProvider>(boss) {}

    int32 GetImportKind() const override { return 1; }
    uint32 GetFileType() const override { return 0x54455854; }
    int32 Query5() const override { return 0; }
    int32 Query6() const override { return 0; }
    int32 Query7() const override { return 0; }
    // The format index ties these methods together: 0 is "gdoc" and 1 is "gsheet". A further
    // format needs the count, the name and the extension changed together, since the name and
    // extension methods treat any index but 0 as "gsheet".
    int32 CountFormats() override { return 2; }
    PMString GetFormatName(int32 format) override
    {
        return PMString(format == 0 ? "1399FGD" : "1399FGS", PMString::kTranslateDuringCall);
    }
    int32 CountExtensions(int32) override { return 1; }
    PMString GetExtension(int32 format, int32) override { return PMString(format == 0 ? "gdoc" : "gsheet"); }

    int32 CanImportFile(const IFormatType* format) override
    {
        if (!format)
            return kCannotImport;
        PMString extension;
        format->GetExtension(extension);
        // Goes through the class's own formats and extensions, so the test follows those methods.
        // Case is ignored: "GDOC" matches "gdoc".
        for (int32 f = CountFormats() - 1; f >= 0; --f)
            for (int32 e = CountExtensions(f) - 1; e >= 0; --e)
                if (EqualsIgnoringCase(extension.GetUTF8String(), GetExtension(f, e).GetUTF8String()))
                    return kFullImport;
        return kCannotImport;
    }

    // Decides by the stream's URI alone: some remote service must answer for it. Nothing is read,
    // so asking does not start the download.
    int32 CanImportStream(IPMStream* stream) override
    {
        InterfacePtr<IURIData> uri(stream, UseDefaultIID());
        InterfacePtr<IVeltroUtils> utils(QueryUtils());
        if (!uri || !utils)
            return kCannotImport;
        InterfacePtr<IVeltroRemoteService> service(utils->QueryRemoteServiceForURI(uri->GetURI()));
        return service ? kFullImport : kCannotImport;
    }

    void ImportThis(IDataBase* database, IPMStream* stream, int32 uiFlags, UIDRef* imported, const UIDRef* target,
                    PMString* formatName) override;

private:
    static bool EqualsIgnoringCase(const std::string& a, const std::string& b)
    {
        if (a.size() != b.size())
            return false;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes above 127 can be where char is signed.
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

void VTImportProvider::ImportThis(IDataBase* database, IPMStream* stream, int32 uiFlags, UIDRef* imported,
                                  const UIDRef* target, PMString* formatName)
{
    // Cleared first, so that each early return below leaves the caller with a null reference; the
    // story is filled in at the very end.
    if (imported)
        *imported = UIDRef::gNull;
    InterfacePtr<IDocument> document;
    if (database)
        document = InterfacePtr<IDocument>(database, database->GetRootUID(), IID_IDOCUMENT);
    InterfacePtr<IXferBytesHolder> holder(stream, UseDefaultIID());
    InterfacePtr<IURIData> uriData(stream, UseDefaultIID());
    InterfacePtr<IVeltroRemoteAssetData> recordData(stream, IID_IVELTROREMOTEASSETDATA);
    InterfacePtr<IVeltroUTF8StringData> infoData(stream, IID_IVELTROUTF8STRINGDATA);
    // An error already pending is left as it is and stops the import before anything else is
    // reported over it.
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess)
        return;
    if (!holder || !uriData || !recordData || !infoData)
    {
        ErrorUtils::PMSetGlobalErrorCode(kStreamMissingInterfacesError);
        return;
    }
    if (!document)
    {
        ReportImportError("1399IF", recordData.get(), PMString("No document"), -32000);
        return;
    }
    // Seeking to the end makes the lazy stream download the document.
    if (stream->Seek(0, IPMStream::kSeekFromEnd) <= 0 ||
        stream->GetStreamState() == IPMStream::kStreamStateFailure)
    {
        ReportStreamError();
        return;
    }
    // The bytes must be of the in-memory kind; any other kind gives no block and is reported as no
    // data. The block is borrowed from the stream's holder and is used up to the rebase, so it
    // must not be freed here.
    const auto* bytes = dynamic_cast<const ArMemoryXferBytes*>(holder->GetXferBytes());
    const CountedBlock* raw = bytes ? bytes->GetBlock() : nullptr;
    if (!raw || raw->length == 0)
    {
        ReportImportError("1399IF", recordData.get(), PMString("No data"), -32000);
        return;
    }
    InterfacePtr<IVeltroUtils> utils(QueryUtils());
    const URI uri = uriData->GetURI();
    // Missing utilities give no service and end in the same error, so utils can be used freely
    // after this test.
    InterfacePtr<IVeltroRemoteService> service(utils ? utils->QueryRemoteServiceForURI(uri) : nil);
    if (!service)
    {
        PMString text = ErrorUtils::PMGetErrorString(kVTNoRemoteServiceError);
        ReportImportError("1399IF", recordData.get(), text, kVTNoRemoteServiceError);
        return;
    }
    std::string docInfo = infoData->Get();
    std::string options;
    // A false answer is treated as the user's cancel, set without a report.
    if (!GetImportOptions(options, docInfo, document.get(), target, service.get(), uiFlags))
    {
        ErrorUtils::PMSetGlobalErrorCode(kCancel);
        return;
    }

    // A target counts only with both a database and a valid UID; otherwise a new story is made.
    const bool hasTarget = target && target->GetDataBase() && target->GetUID() != kInvalidUID;
    // A linked target goes through converting, merging, importing and finishing, which makes four
    // steps. Without a target there is no merge, which leaves three.
    ArAutoTaskProgressBar bar(PMString("1399IT"), hasTarget ? 4 : 3, kFalse, kTrue, IsProgressBarActive());
    PMString title;
    const WideString& recordTitle = recordData->Get().title;
    title = PMString(recordTitle.GrabUTF16Buffer(), static_cast<size_t>(recordTitle.NumUTF16TextChars()));
    title.SetTranslatable(kFalse);

    bar.DoStep(title, PMString("1399CC"));
    CountedBlockPtr icml;
    if (!ConvertRawToICML(icml, raw, docInfo, options, uriData.get()))
        return;

    InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
    ClassID serviceID;
    service->GetServiceID(serviceID);
    const WideString sessionID = sessions ? sessions->GetActiveSessionID(serviceID) : WideString();
    RLRemoteServiceStatus status;
    CountedBlockPtr base, local;
    if (hasTarget && IsLinkedStory(*target))
    {
        bar.DoStep(title, PMString("1399MS"));
        // The merge works from the raw documents, so the converted ICML is dropped here and its
        // memory released before the stored blobs are unpacked. The conversion still had to
        // succeed to get this far.
        icml.reset();
        base = GetLastRemoteRaw(*target);
        // Both the base and the snapshot are required. Importing without them would replace the
        // story's text with no way to tell local edits from remote ones, so each missing one ends
        // the import with its own message.
        if (!base)
        {
            ReportImportError("1399NBU", recordData.get(), PMString("1399NRS", PMString::kTranslateDuringCall), 0);
            return;
        }
        local = GetLocalSnapshot(*target);
        if (!local)
        {
            ReportImportError("1399UF", recordData.get(), PMString("1399NLS", PMString::kTranslateDuringCall), 0);
            return;
        }
        const VTRemoteAsset& asset = recordData->Get();
        // The remote side is represented by the first creator's second value, or by the provider
        // when the record names no creator.
        const MergeUsers users = BuildMergeParameters(
            document.get(), asset.createdBy.empty() ? asset.provider : asset.createdBy.front().second);
        VTRemoteServiceProgressRelay relay;
        // Base, remote and local go in this order. icml takes ownership of the result and is nil
        // when the call returns nothing.
        icml.reset(service->TransMergify(base.get(), raw, local.get(), users.remoteName, users.remoteColor,
                                         users.localName, users.localColor, users.conflictName, users.conflictColor,
                                         options, std::string(), sessionID, &relay));
        // Copied out because the relay ends with this block, while the shared check and report
        // further down need its outcome.
        status.code = relay.code;
        status.message = relay.message;
    }
    InterfacePtr<IPMStream> icmlStream;
    if (IsSuccess(status.code) && icml)
    {
        // The stream reads straight from the block's memory, so icml must stay alive until the
        // stream is released.
        icmlStream.reset(StreamUtil::CreatePointerStreamRead(icml->Bytes(), icml->length));
        if (!icmlStream)
        {
            // Kept in the status instead of being reported here, so that the test below handles it
            // together with a failed merge.
            status.code = kVTStreamCreationError;
            status.message = ErrorUtils::PMGetErrorString(kVTStreamCreationError);
        }
    }
    if (!IsSuccess(status.code) || !icmlStream)
    {
        ReportImportStatus("1399IF", recordData.get(), status);
        return;
    }

    bar.DoStep(title, PMString("1399IC"));
    UIDRef story;
    const ErrorCode result =
        ImportICMLIntoStory(story, icmlStream.get(), database, hasTarget ? *target : UIDRef::gNull);
    // The import has read the text, so the stream goes before the block it points into.
    icmlStream.reset();
    if (result != kSuccess)
    {
        // Tells two failures apart: a story that exists but did not take the text gets the error's
        // own text, while no story at all gets a fixed code and message.
        if (story.GetDataBase() && story.GetUID() != kInvalidUID)
        {
            status.code = result;
            status.message = ErrorUtils::PMGetErrorString(result);
        }
        else
        {
            status.code = -32000;
            status.message = PMString("Can't create story");
        }
        ReportImportStatus("1399IF", recordData.get(), status);
        return;
    }

    bar.DoStep(title, PMString("1399FI"));
    // The provider goes on whatever the update answers (a cancel included).
    static_cast<void>(UpdateHyperlinkDestinations(story));
    // In the conversion path there is no snapshot or base: those keys go.
    PutLocalSnapshot(story, local.get());
    PutMergeBase(story, base.get());
    // Holds the merged text for a linked target and the plainly converted ICML otherwise; in both
    // cases it is what was just imported.
    PutMergeResult(story, icml.get());
    // A new story in a document that does not link text files stops at the blobs above: it gets no
    // stored options and no rebase. A given target gets both whatever that setting says.
    if (hasTarget || GetLinkTextFiles(document.get()))
    {
        static_cast<void>(utils->StoreOptions(story, options, kFalse));
        // A copy, so that the stream's own record keeps its size while this one takes the number
        // of bytes downloaded.
        VTRemoteAsset version = recordData->Get();
        version.size = static_cast<int64>(raw->length);
        WideString folderPath;
        VTRemoteServiceProgressRelay relay;
        // The folder path is not essential: when the service cannot give it, the document's title
        // stands in and the import goes on.
        if (!service->GetFolderPath(folderPath, uri, sessionID, &relay))
            folderPath = version.title;
        InterfacePtr<IUIDData> resource(stream, UseDefaultIID());
        // The result is dropped, so the caller receives the imported story even when the rebase
        // fails. Without a resource on the stream the rebase gets kInvalidUID.
        static_cast<void>(RebaseStory(story, raw, resource ? resource->GetItem() : kInvalidUID, version, &folderPath,
                                      false));
    }
    if (imported)
        *imported = story;
    if (formatName)
        *formatName = PMString("1399FMT", PMString::kTranslateDuringCall);
}
} // namespace

VT_REGISTER_IMPLEMENTATION(VTImportProvider, kVTImportProviderImpl);
