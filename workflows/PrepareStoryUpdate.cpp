/*
 * Readies a story for a merge in a fixed order: export flags, release from the link's hold, export
 * to ICML, then the snapshot. Both overloads end in the URI version, and the export's result
 * decides between storing the snapshot, a silent cancel and a reported failure.
 */
#include "workflows/PrepareStoryUpdate.h"

#include "ErrorUtils.h"
#include "ILinkResource.h"
#include "IStoryLinkObject.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PMString.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "model/IVeltroUtils.h"
#include "model/LogDebug.h"
#include "model/VeltroID.h"
#include "workflows/ArICMLXferBytesWithProgress.h"
#include "workflows/ExportStoryToICML.h"
#include "workflows/StoryMetadata.h"

void PrepareStoryUpdate(const UIDRef& story, const ILinkResource* resource)
{
    PrepareStoryUpdate(story, resource ? resource->GetURI() : URI());
}

void PrepareStoryUpdate(const UIDRef& story, const URI& uri)
{
    static_cast<void>(ApplyStoryFlagsCommand(story, kTrue, kTrue));
    InterfacePtr<IStoryLinkObject> linkObject(story, IID_ISTORYLINKOBJECT);
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    if (linkObject && linkObject->IsLinkedObject() && text)
        text->SetHeldForLinkUpdate(kFalse);

    // The exported block stays with this local object, and the snapshot is written only after a
    // successful export, so a partial export cannot replace the earlier one.
    ArICMLXferBytesWithProgress bytes(story);
    const ErrorCode result = bytes.ExportStory(story);
    if (result == kSuccess)
    {
        static_cast<void>(PutLocalSnapshot(story, bytes.GetBlock()));
        return;
    }
    if (result == kCancel)
    {
        ErrorUtils::PMSetGlobalErrorCode(kCancel);
        return;
    }
    // The translated text serves both the log line and the status handed to the error report.
    PMString reason = ErrorUtils::PMGetErrorString(result);
    reason.Translate();
    LogDebug("update prep failed: '%s'", reason.GetUTF8String().c_str());
    RLRemoteServiceStatus status;
    status.code = result;
    status.message = reason;
    InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
    // Without the utilities no message can be built, but the cancel code is still set so that
    // callers reading the global error see the failure.
    if (utils)
        static_cast<void>(utils->ReportServiceError(kCancel, PMString("1399UF"), uri, status));
    else
        ErrorUtils::PMSetGlobalErrorCode(kCancel);
}
