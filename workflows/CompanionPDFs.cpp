/*
 * Exports linked stories to PDF, uploads each PDF to the remote service of the story's link,
 * records the returned ID and URL as labels, and finds and opens such PDFs again.
 * ExportCompanionPDFsWithPrefs picks the preferences and preset and hands each suitable story to
 * ExportStoryPDF, which does the export, upload and labelling. Opening asks the service for the
 * URL instead of reading the label. The scheduling functions only fill a command with stories and
 * a copy of the preferences. Export and opening both need a service for the link's URI and an
 * active session.
 */
#include "workflows/CompanionPDFs.h"

#include <sys/stat.h>
#include <unistd.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "FileUtils.h"
#include "ICommand.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "IPDFExportPrefs.h"
#include "IPDFExportStyleList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PreferenceUtils.h"
#include "ProgressBars.h"
#include "StringUtils.h"
#include "URI.h"
#include "foundation/OpenWithShell.h"
#include "model/IVeltroPreferences.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUtils.h"
#include "model/SessionManagerAccess.h"
#include "remote/IVeltroRemoteService.h"
#include "UtilsBoss.h"
#include "workflows/CompanionPDFLabels.h"
#include "workflows/ExportStoryFramesToPDF.h"
#include "workflows/StoryLinks.h"
#include "workflows/StoryLocks.h"
#include "workflows/StoryMetadata.h"
#include "workflows/VTRemoteServiceProgressRelay.h"

namespace
{
constexpr ErrorCode kCancelledByUser = 2;
constexpr int32 kSchedulePriority = 1;

PMString Key(const char* key)
{
    return PMString(key);
}

// Returns the code it sets, so a caller can record and return an error in one statement. Only the
// export path uses it; OpenCompanionPDF returns the same service and log-in errors without
// touching the global one.
ErrorCode SetGlobalError(ErrorCode code)
{
    ErrorUtils::PMSetGlobalErrorCode(code);
    return code;
}

IVeltroUtils* QueryVeltroUtils()
{
    return static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS));
}

// The service of the resource's URI and its active session ID (empty when logged out).
IVeltroRemoteService* QueryServiceAndSession(const URI& uri, WideString& sessionID)
{
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    InterfacePtr<IVeltroRemoteService> service(utils ? utils->QueryRemoteServiceForURI(uri) : nil);
    if (!service)
        return nil;
    ClassID serviceID;
    service->GetServiceID(serviceID);
    InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
    sessionID = sessions ? sessions->GetActiveSessionID(serviceID) : WideString();
    // Hands the reference on to the caller, whose InterfacePtr then releases it. A service with an
    // empty session ID is a valid answer, which callers must test separately.
    return service.forget();
}

// The export wrote a PDF: a regular file with something in it.
bool HoldsPDF(const IDFile& file)
{
    struct stat info = {};
    // lstat does not follow a symbolic link, so a link at this path fails the regular-file test
    // whatever it points to.
    return ::lstat(file.GetUTF8Path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

// Exports, uploads and records one story's PDF; the step's result.
ErrorCode ExportStoryPDF(const UIDRef& story, ILinkResource* resource, const IPDFExportPrefs* preset,
                         const IVeltroPreferences* preferences)
{
    // Two steps: the export, then the upload, which is reached only when the export left a PDF.
    TaskProgressBar inner(PMString(), 2, kFalse, kTrue);
    inner.DoTask(Key("1399ExpPDF"));
    WideString sessionID;
    InterfacePtr<IVeltroRemoteService> service(QueryServiceAndSession(resource->GetURI(), sessionID));
    if (!service)
        return SetGlobalError(kVTNoRemoteServiceError);
    if (sessionID.IsEmpty())
        return SetGlobalError(kVTNotLoggedInError);
    // Created only after the service and log-in checks, so those early returns leave no file
    // behind. Once it exists, every path runs on to the unlink at the end; a new early return in
    // between would leave the file on disk.
    IDFile pdf;
    if (!FileUtils::MakeTemporaryFile(PMString("ArPDF"), PMString("pdf"), pdf))
        return kVTCompanionPDFUploadError;
    ErrorCode result = ExportStoryFramesToPDF(pdf, UIDList(story), preset, preferences->GetPDFAllPages() != kFalse);
    if (result == kSuccess && !HoldsPDF(pdf))
        result = kVTCompanionPDFUploadError;
    if (result == kSuccess)
    {
        PMString serviceName(service->GetServiceName());
        serviceName.Translate();
        PMString task(Key("1399UpPDF"));
        task.Translate();
        // The service name goes in after translation, because the placeholder stands in the
        // translated text. The finished text is then marked untranslatable so that it is not
        // looked up again.
        StringUtils::ReplaceStringParameters(&task, serviceName);
        task.SetTranslatable(kFalse);
        inner.DoTask(task);
        WideString title;
        GetLinkTitle(title, story);
        VTRemoteServiceProgressRelay relay;
        std::string companionID;
        if (!service->ExportCompanionPDF(sessionID, resource->GetURI(), &relay, pdf, title, &companionID))
            result = kVTCompanionPDFUploadError;
        else
        {
            // The relay is used for a second request, so the code and message left by the upload
            // are reset first.
            relay.code = -1;
            relay.message.Clear();
            std::string url;
            // A failed lookup does not fail the step: the PDF is already uploaded, so its ID is
            // recorded with an empty URL and nothing is opened.
            if (!service->FindCompanionPDF(sessionID, resource->GetURI(), &relay, &url))
                url.clear();
            static_cast<void>(WriteCompanionPDFLabels(story, companionID, url));
            if (!url.empty() && preferences->GetOpenPDFAfterUpload())
                static_cast<void>(OpenHttpsWithShell(url.c_str()));
        }
    }
    ::unlink(pdf.GetUTF8Path().c_str());
    return result;
}
} // namespace

IVeltroPreferences* QueryStoryDocumentPreferences(const UIDList& stories)
{
    IDataBase* database = stories.GetDataBase();
    if (stories.Length() == 0 || !database)
        return nil;
    // The database's root is taken as the document; if it is none, the workspace reference stays
    // empty and the session's preferences are used.
    InterfacePtr<IDocument> document(database, database->GetRootUID(), IID_IDOCUMENT);
    InterfacePtr<IVeltroPreferences> preferences(document ? document->GetDocWorkSpace() : UIDRef(),
                                                 IID_IVELTROPREFERENCES);
    return preferences ? preferences.forget() : QuerySessionPreferences<IVeltroPreferences>();
}

ErrorCode ExportCompanionPDFsWithPrefs(const UIDList& stories, const IVeltroPreferences* given)
{
    // Holds the reference for the whole run when the preferences are looked up here, since the
    // plain pointer below only borrows it. Preferences given by the caller are not released.
    InterfacePtr<IVeltroPreferences> documentPreferences(given ? nil : QueryStoryDocumentPreferences(stories));
    const IVeltroPreferences* preferences = given ? given : documentPreferences.get();
    if (!preferences)
        return kFailure;
    // A negative index means that no preset was found; this ends the run before the bar appears.
    const int32 presetIndex = preferences->GetPDFPresetIndex();
    if (presetIndex < 0)
        return SetGlobalError(kVTPDFPresetNotFoundError);
    InterfacePtr<IPDFExportStyleList> styles(QuerySessionPreferences<IPDFExportStyleList>());
    InterfacePtr<IPDFExportPrefs> preset(styles ? styles->QueryNthStyle(presetIndex) : nil);

    TaskProgressBar bar(Key("1399ExpStoryPDF"), stories.Length(), kFalse, kTrue);
    ErrorCode result = kSuccess;
    for (int32 i = 0; i < stories.Length() && result == kSuccess; ++i)
    {
        // Asked before each story, so a cancel seen here leaves the finished stories with their
        // PDFs and labels.
        if (bar.WasCancelled())
        {
            result = kCancelledByUser;
            break;
        }
        const UIDRef story = stories.GetRef(i);
        // Unsuitable stories are passed over without an error, so a list made up only of those
        // gives success.
        if (!IsLinkedEditableStory(story))
            continue;
        InterfacePtr<ILinkResource> resource(GetStoryLinkObject(story));
        if (!resource)
            continue;
        WideString title;
        GetLinkTitle(title, story);
        PMString name(title.GrabUTF16Buffer(), static_cast<size_t>(title.NumUTF16TextChars()));
        name.SetTranslatable(kFalse);
        bar.DoTask(name);
        result = ExportStoryPDF(story, resource.get(), preset.get(), preferences);
    }
    return result;
}

bool HasCompanionPDF(const UIDList& stories)
{
    // The label is tested first; the link counts only for a story without a recorded ID.
    for (int32 i = 0; i < stories.Length(); ++i)
        if (!ReadCompanionPDFLabel(stories.GetRef(i), kCompanionPDFIDLabel).empty() ||
            IsLinkedEditableStory(stories.GetRef(i)))
            return true;
    return false;
}

ErrorCode OpenCompanionPDF(const UIDRef& story, std::string* url)
{
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    // A story that is no text model or is not linked yields no resource, and so ends in the same
    // not-found error as one whose link object is missing.
    InterfacePtr<ILinkResource> resource(text && IsLinkedStory(story) ? GetStoryLinkObject(story) : nil);
    if (!resource)
        return kVTCompanionPDFNotFoundError;
    WideString sessionID;
    InterfacePtr<IVeltroRemoteService> service(QueryServiceAndSession(resource->GetURI(), sessionID));
    if (!service)
        return kVTNoRemoteServiceError;
    if (sessionID.IsEmpty())
        return kVTNotLoggedInError;
    VTRemoteServiceProgressRelay relay;
    std::string found;
    if (!service->FindCompanionPDF(sessionID, resource->GetURI(), &relay, &found))
        return kVTCompanionPDFNotFoundError;
    // Only the service's answer is handed out; the label on the story is neither read nor updated.
    if (url)
        *url = found;
    return kSuccess;
}

ErrorCode OpenCompanionPDFs(const UIDList& stories)
{
    ErrorCode firstError = kSuccess;
    bool opened = false;
    for (int32 i = 0; i < stories.Length(); ++i)
    {
        std::string url;
        const ErrorCode result = OpenCompanionPDF(stories.GetRef(i), &url);
        // The call stands before the "or" so that every URL found is opened; the other way round,
        // the first success would skip the rest.
        if (result == kSuccess)
            opened = OpenHttpsWithShell(url.c_str()) || opened;
        else if (firstError == kSuccess)
            firstError = result;
    }
    // One opened PDF outweighs the errors: if the first story fails for want of a log-in and the
    // second opens, the result is 0.
    return opened ? kSuccess : firstError;
}

ErrorCode ScheduleCompanionPDFExport(const UIDList& stories, const IVeltroPreferences* preferences)
{
    if (stories.Length() == 0)
        return kSuccess;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kVTExportStoryPDFCmdBoss));
    InterfacePtr<IVeltroPreferences> carried(command, IID_IVELTROPREFERENCES);
    if (!command || !carried)
        return kFailure;
    // The command carries its own preferences, filled here before it is scheduled, so it does not
    // depend on the caller's object when it runs.
    carried->CopyFrom(preferences);
    command->SetItemList(stories);
    return CmdUtils::ScheduleCommand(command, kSchedulePriority);
}

ErrorCode ScheduleCompanionPDFExportForLinks(const UIDList& links, const IVeltroPreferences* preferences)
{
    // Starts empty in the links' database, which is also where each linked object's UID is
    // resolved below.
    UIDList stories(links.GetDataBase());
    for (int32 i = 0; i < links.Length(); ++i)
    {
        InterfacePtr<ILink> link(links.GetRef(i), IID_ILINK);
        // Only stories edited here get a new PDF; one the update merely refreshed has its own.
        if (!link || link->GetObjectModificationState() != 1)
            continue;
        const UIDRef story(links.GetDataBase(), link->GetObject());
        // A link's object need not be a story; one without a text model is dropped here.
        InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
        if (text && IsLinkedStory(story) && !IsStoryLocked(story))
            stories.Append(story.GetUID());
    }
    // When no link qualifies, the list is empty and the call returns success without creating a
    // command.
    return ScheduleCompanionPDFExport(stories, preferences);
}
