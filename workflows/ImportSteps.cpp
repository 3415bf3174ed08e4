/*
 * Supplies the stages of a remote document import: choosing the options, converting the raw
 * document to ICML, and turning a failure into the host's global error. The conversion and the
 * status report both end in ReportImportError, so cancels and time-outs are sorted out in one
 * place. GetImportOptions runs ahead of the conversion, whose inputs include the docInfo and
 * options it fills. Callers learn of success from the bool results, and the user-facing text
 * travels in the global error.
 */
#include "workflows/ImportSteps.h"

#include "ErrorUtils.h"
#include "IDocument.h"
#include "IURIData.h"
#include "InterfacePtr.h"
#include "StringUtils.h"
#include "UtilsBoss.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "model/IVeltroRemoteAssetData.h"
#include "model/IVeltroUtils.h"
#include "model/VeltroID.h"
#include "remote/IVeltroRemoteService.h"
#include "remote/VTRemoteAsset.h"
#include "workflows/VTRemoteServiceProgressRelay.h"

namespace
{
constexpr int32 kCancelledStatus = -3;
constexpr int32 kTimedOutStatus = -4;

PMString FromUtf8(const std::string& text)
{
    PMString out;
    out.SetUTF8(text.data(), text.size());
    return out;
}

IVeltroUtils* QueryUtils()
{
    return static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS));
}
} // namespace

void ReportImportError(const char* key, const IVeltroRemoteAssetData* record, const PMString& statusText,
                       int32 code)
{
    // Cancels and time-outs leave before the message is built, so neither of them shows the key's
    // text or the record's details.
    if (code == kCancel || code == kCancelledStatus)
    {
        ErrorUtils::PMSetGlobalErrorCode(kCancel);
        return;
    }
    if (code == kTimedOutStatus)
    {
        ErrorUtils::PMSetGlobalErrorCode(kVTTimedOutError);
        return;
    }
    PMString message(key, PMString::kTranslateDuringCall);
    const VTRemoteAsset empty;
    const VTRemoteAsset& asset = record ? record->Get() : empty;
    PMString reason = statusText;
    // The reason fills one of the message's parameters, so an empty status text is replaced by a
    // general one instead of leaving a gap.
    if (reason.IsEmpty())
        reason = PMString("1399UE", PMString::kTranslateDuringCall);
    PMString digits;
    digits.AppendNumber(code);
    StringUtils::ReplaceStringParameters(&message, FromUtf8(asset.title.GetUTF8String()),
                                         FromUtf8(asset.resourcePath), FromUtf8(asset.provider.GetUTF8String()),
                                         reason, digits);
    // The text is now finished and holds titles and paths; marking it untranslatable keeps the
    // host from looking it up as a key.
    message.SetTranslatable(kFalse);
    ErrorUtils::PMSetGlobalErrorCode(kCancel, &message);
}

void ReportImportStatus(const char* key, const IVeltroRemoteAssetData* record, const RLRemoteServiceStatus& status)
{
    ReportImportError(key, record, status.message, status.code == kRemoteServiceNoStatus ? 0 : status.code);
}

void ReportStreamError()
{
    PMString message("data stream failed");
    const ErrorCode pending = ErrorUtils::PMGetGlobalErrorCode();
    if (pending != kSuccess)
    {
        message = ErrorUtils::PMGetGlobalErrorString();
        // A cancelled download left a cancel without a message of its own: it stays silent.
        if (pending == kCancel && message == ErrorUtils::PMGetErrorString(pending))
            return;
        // A code without a message of its own carries its error string's key.
        message.Translate();
        // The message was copied out above, so the old error can be cleared before the same text
        // is set again under the cancel code.
        ErrorUtils::PMClearGlobalError();
    }
    message.SetTranslatable(kFalse);
    ErrorUtils::PMSetGlobalErrorCode(kCancel, &message);
}

bool GetImportOptions(std::string& options, std::string& docInfo, IDocument* document, const UIDRef* target,
                      IVeltroRemoteService* service, int32 uiFlags)
{
    options.clear();
    InterfacePtr<IVeltroUtils> utils(QueryUtils());
    if (!utils)
        return false;
    if (target && target->GetDataBase() && target->GetUID() != kInvalidUID)
    {
        InterfacePtr<IPMUnknown> story(*target, IID_ITEXTMODEL);
        utils->GetStoredOptions(options, story.get());
    }
    if (options.empty())
        utils->GetDefaultOptions(options, document);
    // Taken before the script runs, because the later choice depends on whether options existed
    // beforehand, not on what the script returns.
    const bool hadOptions = !options.empty();
    // The script edits a copy, so a failed run leaves the caller with the stored or default
    // options.
    std::string working = options;
    const bool ran = utils->RunOptionsScriptAgent(working, docInfo, document, service,
                                                  uiFlags == 2 ? "getDialogSelection" : "getDefaultSettings");
    // With uiFlags 0 and options already found, the script still fills docInfo, but its options
    // are dropped and nothing is stored; with uiFlags 2 they replace the found ones.
    if (ran && (uiFlags == 2 || !hadOptions))
    {
        options = working;
        if (document)
            static_cast<void>(utils->StoreOptions(document->GetDocumentRef(), options, kFalse));
    }
    return ran;
}

bool ConvertRawToICML(CountedBlockPtr& icml, const CountedBlock* raw, const std::string& docInfo,
                      const std::string& options, const IURIData* uriData)
{
    VTRemoteServiceProgressRelay relay;
    InterfacePtr<IVeltroUtils> utils(QueryUtils());
    InterfacePtr<IVeltroRemoteService> service(utils && uriData ? utils->QueryRemoteServiceForURI(uriData->GetURI())
                                                                : nil);
    // A missing service is written into the relay as if a service had reported it, so both cases
    // share the check and the report below.
    if (service)
        icml.reset(service->ConvertRawToICML(raw, docInfo, options, &relay));
    else
    {
        relay.code = kVTNoRemoteServiceError;
        relay.message = ErrorUtils::PMGetErrorString(kVTNoRemoteServiceError);
    }
    // Success is judged by the code left in the relay, not by the block: no status at all counts
    // as success, just like 0.
    if (relay.code == kRemoteServiceNoStatus || relay.code == 0)
        return true;
    InterfacePtr<IVeltroRemoteAssetData> record(uriData, IID_IVELTROREMOTEASSETDATA);
    ReportImportStatus("1399CF", record.get(), relay);
    return false;
}
