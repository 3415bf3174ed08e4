// The data-exchange handler of the remote-asset flavor: dragged shortcut files, URLs and short
// texts become the list of link URIs that a drop on a layout places.
#include "CPMUnknown.h"
#include "ErrorUtils.h"
#include "StringUtils.h"
#include "FileUtils.h"
#include "HostIDs.h"
#include "IDataExchangeHandler.h"
#include "IFileURIUtils.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "model/IVeltroURIListData.h"
#include "model/IVeltroUtils.h"
#include "remote/IVeltroRemoteService.h"
#include "ui/VTUICoreAccess.h"
#include "ui/VTUIFindRemoteAssets.h"
#include "ui/VTUITextUtilities.h"
#include "ui/VeltroUIRegistrations.h"

namespace
{
constexpr PMFlavor kVTRemoteAssetFlavor = 21057;
constexpr const char* kRefusedItemKey = "13EDCIA";

// The file name when the URI stands for a local file, else the URI's text percent-decoded.
PMString ItemName(const URI& uri)
{
    Utils<IFileURIUtils> fileURIs;
    IDFile file;
    PMString name;
    if (fileURIs && fileURIs->URIToFile(uri, file))
        name = FileUtils::GetFileName(file);
    else
    {
        const WideString text = uri.GetURI();
        // The length is counted in UTF-16 units, as the decoder is handed the whole text. "a%20b"
        // becomes "a b".
        const AString decoded = PercentDecodeToAString(text, text.NumUTF16TextChars());
        // The decoded bytes are read as UTF-8, so "%C3%A9" shows as one accented letter.
        name.SetUTF8(decoded.c_str(), decoded.size());
    }
    // File names and addresses are data and must not be looked up as string keys.
    name.SetTranslatable(kFalse);
    return name;
}

// Sets the global error with its message and returns the same code, so the import can return this
// result directly.
ErrorCode ReportRefusedItem(IVeltroRemoteService* service, const URI& uri)
{
    PMString serviceName(service->GetServiceName());
    serviceName.Translate();
    PMString account;
    service->GetAccountName(account, URI());
    PMString message;
    SetKeyWithParameter(message, kRefusedItemKey);
    // The arguments go by position: item second, service third, account sixth. The null strings
    // hold the other places, so changing their number would put names into the wrong part of the
    // message.
    StringUtils::ReplaceStringParameters(&message, kNullString, ItemName(uri), serviceName, kNullString, kNullString,
                                         account);
    ErrorUtils::PMSetGlobalErrorCode(kStreamMissingInterfacesError, &message);
    return kStreamMissingInterfacesError;
}

// Turns external drag data into URIs in two passes. CanConvertExternalFlavor only scans and
// answers; ImportExternalData scans again and fills the URI list found on the same boss object. No
// result of the first pass is kept, so the two calls do not depend on each other.
class VTUIRemoteAssetDEHandler final : public CPMUnknown<IDataExchangeHandler>
{
public:
    explicit VTUIRemoteAssetDEHandler(IPMUnknown* boss) : CPMUnknown<IDataExchangeHandler>(boss) {}

    int32 GetScrapKind() const override { return 0; }
    void Clear() override
    {
        if (InterfacePtr<IVeltroURIListData> uris{this, IID_IVELTROURILISTDATA})
            uris->Clear();
    }
    // A boss without the list counts as empty, so a caller told kFalse can rely on a list with
    // entries.
    bool16 IsEmpty() const override
    {
        InterfacePtr<IVeltroURIListData> uris(this, IID_IVELTROURILISTDATA);
        return !uris || uris->Count() == 0 ? kTrue : kFalse;
    }
    PMFlavor GetFlavor() const override { return kVTRemoteAssetFlavor; }
    DataExchangeResponse CanConvertExternalFlavor(IPMDataObject* data) const override
    {
        DataExchangeResponse response;
        // The null output asks for the response alone; the recognised assets are not collected.
        FindRemoteAssets(response, data, nullptr);
        return response;
    }
    // The three flavors here and in GetExternalFlavors must stay the same, or the handler would
    // announce data it then denies knowing.
    bool16 IsExternalFlavor(PMFlavor flavor) const override
    {
        return flavor == kDesktopExternalFlavor || flavor == kURLExternalFlavor || flavor == kTEXTExternalFlavor
                   ? kTrue
                   : kFalse;
    }
    void GetExternalFlavors(PMFlavorList& flavors) const override
    {
        // Adds at the end and keeps flavors already in the caller's list.
        flavors.insert(flavors.end(), {kDesktopExternalFlavor, kURLExternalFlavor, kTEXTExternalFlavor});
    }
    int32 GetExportFlavorCount() const override { return 0; }
    bool16 CanPaste() const override { return kTrue; }
    bool16 CanCopy() const override { return kTrue; }
    bool16 CanDrop() const override { return kTrue; }

    // The list keeps the documents accepted before one that its service refuses.
    ErrorCode ImportExternalData(IPMDataObject* data) override
    {
        DataExchangeResponse response;
        std::vector<RecognisedAsset> assets;
        FindRemoteAssets(response, data, &assets);
        InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
        InterfacePtr<IVeltroURIListData> uris(this, IID_IVELTROURILISTDATA);
        // Unusable data, no recognised asset and a missing interface all end the same way: the
        // global error is kVTUINoURIError, while the return value is the general kFailure.
        if (!response.CanDo() || assets.empty() || !utils || !uris)
        {
            ErrorUtils::PMSetGlobalErrorCode(kVTUINoURIError);
            return kFailure;
        }
        for (const RecognisedAsset& asset : assets)
        {
            InterfacePtr<IVeltroRemoteService> service(utils->QueryRemoteServiceByID(asset.service));
            // An asset whose service cannot be found is passed over without an error, and the rest
            // go on.
            if (!service)
                continue;
            // The first refusal ends the import. With three assets and the second refused, the
            // first is in the list and the third is not looked at.
            if (!service->AcceptsURI(asset.uri))
                return ReportRefusedItem(service.get(), asset.uri);
            // Adds to what the list already holds; emptying it is the job of Clear.
            uris->Append(asset.uri);
        }
        return kSuccess;
    }
};
} // namespace

VTUI_REGISTER_IMPLEMENTATION(VTUIRemoteAssetDEHandler, kVTUIRemoteAssetDEHandlerImpl);
