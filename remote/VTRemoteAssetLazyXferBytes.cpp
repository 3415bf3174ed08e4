/*
 * Puts off the download of a remote document until its stream needs data, then lets the in-memory
 * base class serve the bytes. Read and Seek go through EnsureFetched, which runs Download while
 * fFetchResult is still kNotFetched and keeps the outcome there for later calls. Download takes
 * its input from interfaces on the stream boss and writes the record and document info back to
 * them before it hands the block to the base class.
 */
#include "remote/VTRemoteAssetLazyXferBytes.h"

#include <string>

#include "IURIData.h"
#include "InterfacePtr.h"
#include "ProgressBars.h"
#include "UtilsBoss.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "model/IVeltroRemoteAssetData.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUTF8StringData.h"
#include "model/IVeltroUtils.h"
#include "model/SessionManagerAccess.h"
#include "model/VeltroID.h"
#include "remote/IVeltroRemoteService.h"
#include "remote/LinkURI.h"
#include "remote/VTRemoteAsset.h"
#include "workflows/ArAutoTaskProgressBar.h"
#include "workflows/VTRemoteServiceProgressRelay.h"

namespace
{
ErrorCode ReportFetchFailure(IVeltroUtils* utils, const URI& uri, const RLRemoteServiceStatus& status)
{
    return utils->ReportServiceError(kStreamMissingInterfacesError, PMString("1399GCF"), uri, status);
}

RLRemoteServiceStatus StatusOf(ErrorCode code)
{
    RLRemoteServiceStatus status;
    status.code = code;
    return status;
}
} // namespace

uint32 VTRemoteAssetLazyXferBytes::Read(void* buffer, uint32 count)
{
    // A failed fetch is remembered, so a later read that wants data lands here again and sets the
    // failed state without another download.
    if (buffer != nullptr && count != 0 && !EnsureFetched())
    {
        SetState(kFailed);
        return 0;
    }
    return ArMemoryXferBytes::Read(buffer, count);
}

uint64 VTRemoteAssetLazyXferBytes::Seek(int64 offset, int32 mode)
{
    // Seek(0, kSeekFromEnd) fetches although its offset is 0, because the end is known only once
    // the bytes are there.
    if ((mode == kSeekFromEnd || offset != 0) && !EnsureFetched())
    {
        SetState(kFailed);
        return 0;
    }
    return ArMemoryXferBytes::Seek(offset, mode);
}

bool VTRemoteAssetLazyXferBytes::EnsureFetched()
{
    if (fFetchResult == kNotFetched)
        fFetchResult = Download();
    return fFetchResult == 0;
}

ErrorCode VTRemoteAssetLazyXferBytes::Download()
{
    AdoptBlock(nullptr);
    InterfacePtr<IURIData> uriData(fStreamBoss, UseDefaultIID());
    InterfacePtr<IVeltroRemoteAssetData> recordData(fStreamBoss, IID_IVELTROREMOTEASSETDATA);
    InterfacePtr<IVeltroUTF8StringData> infoData(fStreamBoss, IID_IVELTROUTF8STRINGDATA);
    InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
    // This exit returns the code without a report, since utils and uriData, which a report needs,
    // may be the ones missing.
    if (!uriData || !recordData || !infoData || !utils)
        return kStreamMissingInterfacesError;
    const URI uri = uriData->GetURI();

    InterfacePtr<IVeltroRemoteService> service(utils->QueryRemoteServiceByID(kVTGDocsRemoteServiceBoss));
    if (!service)
        return ReportFetchFailure(utils.get(), uri, StatusOf(kVTNoRemoteServiceError));
    InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
    const WideString sessionID = sessions ? sessions->GetActiveSessionID(kVTGDocsRemoteServiceBoss) : WideString();
    if (sessionID.IsEmpty())
        return ReportFetchFailure(utils.get(), uri, StatusOf(kVTNotLoggedInError));

    // Asked before bar exists, so the answer can't be about this download's own bar.
    const bool otherBarShowing = IsProgressBarActive();
    ArAutoTaskProgressBar bar(PMString("1399DT"), 1, kFalse, kTrue, otherBarShowing);
    PMString name;
    const std::string displayName = GetLinkURIDisplayName(uri).GetUTF8String();
    name.SetUTF8(displayName.data(), displayName.size());
    name.SetTranslatable(kFalse);
    bar.DoStep(name, PMString("1399GAC"));

    VTRemoteServiceProgressRelay relay;
    VTRemoteAsset record = recordData->Get();
    std::string docInfo = infoData->Get();
    CountedBlock* raw = service->DownloadRaw(record, docInfo, sessionID, uri, &relay);
    // Both go back before raw is checked, so the boss gets them after a failed download too.
    recordData->Set(record);
    infoData->Set(docInfo.data(), docInfo.size());
    if (!raw)
        return ReportFetchFailure(utils.get(), uri, relay);
    AdoptBlock(raw);
    return 0;
}
