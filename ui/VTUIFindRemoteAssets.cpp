/*
 * Decides whether dragged or pasted data points to remote documents and, when given a list,
 * collects them. Desktop files are tried first; only when none of them is recognised does the pass
 * read the URL or text payload. Both ways ask the utilities for a matching service, and finding
 * one is what counts as recognition. Without a list no URI is requested, so the same code serves
 * as a plain test. The caller's response starts out empty and is filled only once something was
 * recognised.
 */
#include "ui/VTUIFindRemoteAssets.h"

#include <string>

#include "IDataExchangeController.h"
#include "IDataExchangeHandler.h"
#include "IFileList.h"
#include "IFileURIUtils.h"
#include "IPMDataObject.h"
#include "IPMStream.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "model/IVeltroUtils.h"
#include "remote/IVeltroRemoteService.h"
#include "ui/VTUICoreAccess.h"
#include "ui/VTUIProgressBars.h"

namespace
{
constexpr int32 kSeekFromStart = 1;
constexpr int32 kSeekFromEnd = 4;

ClassID ServiceClassOf(const IVeltroRemoteService* service)
{
    ClassID id;
    return service->GetServiceID(id);
}

// The desktop files' part of the pass; true when any file was recognised.
bool FindInDesktopFiles(DataExchangeResponse& response, IPMDataObject* data, IVeltroUtils* utils,
                        RLRemoteServiceProgress& relay, std::vector<RecognisedAsset>* assets)
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IDataExchangeController> exchange(session, IID_IDATAEXCHANGECONTROLLER);
    InterfacePtr<IDataExchangeHandler> files(exchange ? exchange->QueryHandler(kPMSysFileFlavor, &response) : nil);
    if (!files)
        return false;
    // The handler is emptied before the import so that files from an earlier pass cannot be
    // counted, and again after the loop, when the list is no longer read.
    files->Clear();
    bool recognised = false;
    InterfacePtr<IFileList> list(files.get(), IID_IFILELIST);
    if (files->ImportExternalData(data) == kSuccess && list)
        for (int32 i = 0; i < list->Length(); ++i)
        {
            const IDFile& file = list->GetNthFile(i);
            URI uri;
            InterfacePtr<IVeltroRemoteService> service(utils->QueryRemoteServiceForFile(file, &relay, assets ? &uri : nil));
            if (!service)
                continue;
            recognised = true;
            // For a plain test the flag is enough; the loop still goes through the remaining
            // files.
            if (!assets)
                continue;
            if (!uri.HasComponent(URI::kScheme))
            {
                Utils<IFileURIUtils> fileURIs;
                if (fileURIs)
                    fileURIs->FileToURI(file, uri);
            }
            assets->push_back({ServiceClassOf(service.get()), uri});
        }
    files->Clear();
    return recognised;
}

// The payload's bytes when its measured length is within the limit; false otherwise, the stream
// unread.
bool ReadPayload(IPMDataObject* data, PMFlavor flavor, std::string& bytes)
{
    IPMStream* stream = data->QueryStream(flavor);
    if (!stream)
        return false;
    const int64 length = stream->Seek(0, kSeekFromEnd);
    // The text limit is exclusive and the URL limit inclusive: 1023 bytes of text are read and
    // 1024 refused, while 65536 bytes of URL are read and 65537 refused.
    const int64 limit = flavor == kTEXTExternalFlavor ? kTextPayloadLimit - 1 : kURLPayloadLimit;
    // Measuring left the position at the end, so without this seek the read below would find
    // nothing.
    stream->Seek(0, kSeekFromStart);
    const bool fits = length >= 0 && length <= limit;
    if (fits)
    {
        bytes.assign(static_cast<size_t>(length), '\0');
        const int32 read = stream->XferByte(reinterpret_cast<uint8*>(bytes.data()), static_cast<int32>(length));
        // A short read trims the buffer to the bytes that arrived, and a failed one empties it.
        // Both still return true, because the result speaks only of the length.
        bytes.resize(static_cast<size_t>(read > 0 ? read : 0));
    }
    data->ReleaseStream(stream);
    return fits;
}
} // namespace

void FindRemoteAssets(DataExchangeResponse& response, IPMDataObject* data, std::vector<RecognisedAsset>* assets)
{
    response = DataExchangeResponse();
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    if (!data || !utils)
        return;
    VTUIRemoteServiceProgressRelay relay;

    if (data->HasDesktopFlavor())
    {
        // A response of its own, so that files nobody recognises leave the caller's response empty
        // while the payload is tried.
        DataExchangeResponse files;
        if (FindInDesktopFiles(files, data, utils.get(), relay, assets))
        {
            response = files;
            return;
        }
    }

    PMFlavor flavor = kURLExternalFlavor;
    DataExchangeResponse offered = data->GetFlavorResponse(flavor);
    // The assignment inside the call keeps flavor in step with the response, so ReadPayload opens
    // the stream that was offered. Text is tried only when no URL is offered, not when a URL turns
    // out to be unknown.
    if (!offered.CanDo())
        offered = data->GetFlavorResponse(flavor = kTEXTExternalFlavor);
    std::string bytes;
    if (!offered.CanDo() || !ReadPayload(data, flavor, bytes))
        return;
    PMString text;
    text.SetUTF8(bytes.data(), bytes.size());
    URI uri;
    InterfacePtr<IVeltroRemoteService> service(utils->QueryRemoteServiceForText(text, relay, assets ? &uri : nil));
    if (!service)
        return;
    if (assets)
    {
        if (!uri.HasComponent(URI::kScheme))
            uri.SetURI(WideString(text.GrabUTF16Buffer(), static_cast<size_t>(text.NumUTF16TextChars())));
        assets->push_back({ServiceClassOf(service.get()), uri});
    }
    // Set last, so that each earlier return in the payload part leaves the response empty.
    response = offered;
}
