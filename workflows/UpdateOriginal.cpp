/*
 * Runs the upload of a linked story in fixed order: checks that need no back-end call, export to
 * ICML, options, merge and upload, then the rebase on what came back. Each stage starts only if
 * the one before it succeeded. Helpers leave their outcome in the global error, which is why the
 * later exits return that code and not a helper's own.
 */
#include "workflows/UpdateOriginal.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IDocument.h"
#include "ILink.h"
#include "ILinkFacade.h"
#include "ILinkResource.h"
#include "IStoryLinkObject.h"
#include "InterfacePtr.h"
#include "ProgressBars.h"
#include "StringUtils.h"
#include "UIDList.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUtils.h"
#include "model/SessionManagerAccess.h"
#include "model/VeltroID.h"
#include "remote/IVeltroRemoteService.h"
#include "remote/VTRemoteAsset.h"
#include "workflows/RebaseStory.h"
#include "workflows/SendBackSteps.h"
#include "workflows/ServiceErrorReport.h"
#include "workflows/StoryMetadata.h"
#include "workflows/VTRemoteServiceProgressRelay.h"

namespace
{
// Sets the code without a message of its own and hands it back, so that a check can fail in one
// statement.
ErrorCode Fail(ErrorCode code)
{
    ErrorUtils::PMSetGlobalErrorCode(code);
    return code;
}

// The rebase on the uploaded version and the link's update, in one named sequence.
void TakeUploadedVersion(const UIDRef& story, const UIDRef& link, const CountedBlock* raw, const VTRemoteAsset& record)
{
    const PMString name("1399cUO", PMString::kTranslateDuringCall);
    CmdUtils::SequenceContext sequence(&name);
    // A failed rebase ends the work here: the link is not marked up to date and no companion PDF
    // is scheduled for a version the story did not take.
    if (RebaseStory(story, raw, link.GetUID(), record, nil, true) != kSuccess)
        return;
    InterfacePtr<ILinkFacade> facade(static_cast<ILinkFacade*>(UtilsBoss::QueryUtils(IID_ILINKFACADE)));
    if (facade)
        static_cast<void>(facade->MarkLinksUpToDate(UIDList(link), kTrue));
    ScheduleCompanionPDFAfterUpload(story);
}
} // namespace

ErrorCode UpdateOriginalOfLink(IVeltroUtils& utils, const UIDRef& linkRef, int32 uiFlags)
{
    InterfacePtr<ILink> link(linkRef, IID_ILINK);
    InterfacePtr<ILinkResource> resource(linkRef.GetDataBase(), link ? link->GetResource() : kInvalidUID,
                                         IID_ILINKRESOURCE);
    // A missing link asks for the resource kInvalidUID and so ends here too; link can therefore be
    // used below without another test.
    if (!resource)
        return Fail(kFailure);
    const URI uri = resource->GetURI();
    InterfacePtr<IVeltroRemoteService> service(utils.QueryRemoteServiceForURI(uri));
    if (!service)
        return Fail(kVTNoRemoteServiceError);
    ClassID serviceID;
    service->GetServiceID(serviceID);
    InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
    const WideString sessionID = sessions ? sessions->GetActiveSessionID(serviceID) : WideString();
    // Tested before the session, so a user who is logged out while uploads are disabled gets the
    // upload error. Without a session manager the session ID is empty and counts as not logged in.
    if (!UploadsAllowed())
        return Fail(kVTUploadDisabledError);
    if (sessionID.IsEmpty())
        return Fail(kVTNotLoggedInError);

    const UIDRef story(linkRef.GetDataBase(), link->GetObject());
    // The link may belong to an object that is no linked story, in which case there is nothing to
    // send.
    if (!InterfacePtr<IStoryLinkObject>(story, IID_ISTORYLINKOBJECT))
    {
        RLRemoteServiceStatus status;
        status.code = kVTNothingExportedError;
        return ReportServiceFailure(service.get(), kFailure, PMString("1399CF"), uri, status);
    }

    const PMString serviceName = TranslatedName(service->GetServiceName());
    PMString title("1399UOP", PMString::kTranslateDuringCall);
    StringUtils::ReplaceStringParameters(&title, serviceName);
    // The title is already translated and holds the service name, so it must not be looked up
    // again.
    title.SetTranslatable(kFalse);
    PMString task(resource->GetName(kTrue).GetUTF8String().c_str());
    task.SetTranslatable(kFalse);
    const WorkflowClock clock;

    CountedBlockPtr icml;
    if (ExportPhase(*service, story, title, task, serviceName, kFalse, uri, icml) != kSuccess)
        return ErrorUtils::PMGetGlobalErrorCode();

    // Two steps: options and upload make the first, taking the new version the second.
    TaskProgressBar outer(title, 2, clock.Late(), kFalse);
    outer.DoTask(task);
    InterfacePtr<IDocument> document(QueryDocumentOf(story.GetDataBase()));
    std::string stored, options, docInfo;
    // An empty stored text counts as no stored options.
    const bool hadStored = utils.GetStoredOptions(stored, InterfacePtr<IPMUnknown>(story, IID_ITEXTMODEL).get()) &&
                           !stored.empty();
    options = stored;
    if (!UploadOptions(options, docInfo, stored, hadStored, serviceName, document, story, uiFlags))
        return ErrorUtils::PMGetGlobalErrorCode();

    CountedBlockPtr raw;
    VTRemoteAsset record;
    {
        TaskProgressBar upload(PMString("1399UP", PMString::kTranslateDuringCall), 1, clock.Late(), kTrue);
        upload.DoTask(PMString());
        VTRemoteServiceProgressRelay relay;
        // The last remote raw document is the common base of the merge; without it the story's
        // edits cannot be told from the remote ones, so nothing is uploaded.
        const CountedBlockPtr base = GetLastRemoteRaw(story);
        if (!base)
            ReportServiceFailure(service.get(), kFailure, PMString("1399NRS"), uri, relay);
        else
        {
            // raw takes ownership of the returned block, and the call fills record with the
            // uploaded version's data. Nil means failure.
            raw.reset(service->TransMergifyAndUpload(sessionID, uri, base.get(), icml.get(), docInfo, options,
                                                     std::string(), &relay, record));
            if (!raw)
                ReportServiceFailure(service.get(), kFailure, PMString("1399PCF"), uri, relay);
        }
        // The exported text is no longer needed after the call, so its memory is released before
        // the rebase.
        icml.reset();
        if (!raw)
            return ErrorUtils::PMGetGlobalErrorCode();
    }
    // The size is taken from the bytes received, replacing whatever the record held.
    record.size = static_cast<int64>(raw->length);

    outer.DoTask(task);
    TaskProgressBar taking(PMString("1399TP", PMString::kTranslateDuringCall), 2, clock.Late(), kTrue);
    TakeUploadedVersion(story, linkRef, raw.get(), record);
    return ErrorUtils::PMGetGlobalErrorCode();
}
