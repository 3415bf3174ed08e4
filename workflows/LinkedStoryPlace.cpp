#include "workflows/LinkedStoryPlace.h"

#include <vector>

#include "ErrorUtils.h"
#include "IPMStream.h"
#include "InterfacePtr.h"
#include "PMString.h"
#include "StreamUtil.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "model/IVeltroUtils.h"
#include "model/LogDebug.h"
#include "model/VeltroID.h"
#include "workflows/ArICMLXferBytes.h"
#include "workflows/ExportStoryToICML.h"
#include "workflows/StoryMetadata.h"

namespace
{
// The story's ICML as the back end reads it, or the export's failure.
ErrorCode ExportSnapshot(const UIDRef& story, ArICMLXferBytes& bytes)
{
    std::vector<uint8> written;
    InterfacePtr<IPMStream> stream(StreamUtil::CreateVectorStreamWrite(&written));
    if (!stream)
        return kVTNothingExportedError;
    const ErrorCode result = ExportStoryToICML(story, stream.get(), kFalse);
    stream->Close();
    if (result != kSuccess)
        return result;
    if (written.empty())
        return kVTNothingExportedError;
    // Every write is rewritten; the end of the stream completes the last tags.
    bytes.Write(written.data(), static_cast<uint32>(written.size()));
    bytes.SetEndOfStream();
    const CountedBlock* block = bytes.GetBlock();
    return block && block->length > 0 ? kSuccess : kVTNothingExportedError;
}
} // namespace

ErrorCode PrepareLinkedStoryForPlace(const UIDRef& story, const URI& uri)
{
    if (!IsLinkedStory(story))
        return kSuccess;
    static_cast<void>(ApplyStoryFlagsCommand(story, kTrue, kTrue));
    ArICMLXferBytes bytes(story);
    const ErrorCode result = ExportSnapshot(story, bytes);
    if (result == kSuccess)
    {
        static_cast<void>(PutLocalSnapshot(story, bytes.GetBlock()));
        return ErrorUtils::PMGetGlobalErrorCode();
    }
    if (result == kCancel)
    {
        ErrorUtils::PMSetGlobalErrorCode(kCancel);
        return kCancel;
    }
    PMString reason = ErrorUtils::PMGetErrorString(result);
    reason.Translate();
    LogDebug("update prep failed: '%s'", reason.GetUTF8String().c_str());
    RLRemoteServiceStatus status;
    status.code = result;
    status.message = reason;
    InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
    if (utils)
        static_cast<void>(utils->ReportServiceError(kCancel, PMString("1399UF"), uri, status));
    else
        ErrorUtils::PMSetGlobalErrorCode(kCancel);
    return ErrorUtils::PMGetGlobalErrorCode();
}
