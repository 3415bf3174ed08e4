/*
 * Exports a story as ICML, uploads it to a remote service and, when asked, ties the story to the
 * document that results. Control passes a row of gates (upload permission, login, options,
 * hyperlink update, export, upload), and a failure at one of them returns before the next begins.
 * The ICML block from the export feeds the upload, and the block and record that come back feed
 * the linking. Linking starts only when the remote document exists, so a failure there does not
 * take the upload back.
 */
#include "workflows/ExportAsNewDocument.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IDocument.h"
#include "ILinkFacade.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "ProgressBars.h"
#include "StringUtils.h"
#include "UIDList.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUserData.h"
#include "model/IVeltroUtils.h"
#include "model/SessionManagerAccess.h"
#include "model/VeltroID.h"
#include "remote/IVeltroRemoteService.h"
#include "remote/VTRemoteAsset.h"
#include "workflows/HyperlinkDestinations.h"
#include "workflows/RebaseStory.h"
#include "workflows/SendBackSteps.h"
#include "workflows/ServiceErrorReport.h"
#include "workflows/StoryLinks.h"
#include "workflows/VTRemoteServiceProgressRelay.h"

namespace
{
constexpr int32 kLinkClientID = 257;

// Sets the global error and returns the same code, so a caller that looks at either one sees the
// same outcome.
ErrorCode Fail(ErrorCode code)
{
    ErrorUtils::PMSetGlobalErrorCode(code);
    return code;
}

// A reference needs both a database and a UID; one without the other counts as no story.
bool IsValidStory(const UIDRef& story)
{
    return story.GetDataBase() && story.GetUID() != kInvalidUID;
}

// The new link replaces the story's former ones, the options go with the story and the story
// is rebased on the new document. A failing step is reported and ends the steps.
class LinkToNewDocument
{
public:
    // The utilities and the service are held by reference and must outlive this object; the story
    // reference and the URI are copied.
    LinkToNewDocument(IVeltroUtils& utils, IVeltroRemoteService& service, const UIDRef& story, const URI& uri)
        : fUtils(utils), fService(service), fStory(story), fURI(uri)
    {
    }

    void Run(const WideString& sessionID, const WideString& name, const std::string& options,
             const CountedBlock* raw, const VTRemoteAsset& record)
    {
        InterfacePtr<ILinkFacade> facade(static_cast<ILinkFacade*>(UtilsBoss::QueryUtils(IID_ILINKFACADE)));
        if (!facade)
            return Report(kFailure);
        IDataBase* database = fStory.GetDataBase();
        UID resource = kInvalidUID;
        // The resource stands for the URI inside the document and has to exist first, because
        // CreateLink below takes its UID.
        if (const ErrorCode code = facade->CreateResource(database, fURI, kLinkClientID, WideString("1399FMT"), resource);
            code != kSuccess)
            return Report(code);
        // The former links are collected before the new one is made. Collected afterwards, the
        // list could hold the new link as well, and RemoveLinks would delete it.
        UIDList former(database);
        CollectStoryLinks(fStory, &former);
        UID link = kInvalidUID;
        if (const ErrorCode code =
                facade->CreateLink(database, nil, kLinkClientID, fStory.GetUID(), resource, kFalse, link);
            code != kSuccess)
            return Report(code);
        // Removal waits until the new link exists, so a failing CreateLink leaves the story with
        // its former links.
        if (former.Length() > 0)
            if (const ErrorCode code = facade->RemoveLinks(former, kTrue, kTrue); code != kSuccess)
                return Report(code);
        if (const ErrorCode code = fUtils.StoreOptions(fStory, options, kTrue); code != kSuccess)
            return Report(code);
        // A failed folder query does not end the steps: the document's name takes the place of the
        // path, and what the relay holds is not reported.
        WideString folderPath;
        VTRemoteServiceProgressRelay lookup;
        if (!fService.GetFolderPath(folderPath, fURI, sessionID, &lookup))
            folderPath = name;
        if (const ErrorCode code = RebaseStory(fStory, raw, link, record, &folderPath, true); code != kSuccess)
            return Report(code);
        // Reached only when the steps before it succeeded, since each failure returns through
        // Report.
        ScheduleCompanionPDFAfterUpload(fStory);
    }

private:
    // The failing step's code travels inside a relay filled here by hand, while the code passed
    // beside it is kFailure for every step.
    void Report(ErrorCode code)
    {
        VTRemoteServiceProgressRelay relay;
        relay.code = code;
        relay.message = PMString("1399LE", PMString::kTranslateDuringCall);
        ReportServiceFailure(&fService, kFailure, PMString("1399XF"), fURI, relay);
    }

    IVeltroUtils& fUtils;
    IVeltroRemoteService& fService;
    const UIDRef fStory;
    const URI fURI;
};
} // namespace

ErrorCode ExportStoryAsNewRemoteDocument(IVeltroUtils& utils, URI* out, IDocument* document, const UIDRef& story,
                                         const IVeltroUserData* userData, const WideString& name,
                                         const WideString& folder, bool16 createLink, int32 uiFlags)
{
    // A nil userData gives kInvalidClass and an empty account, which go into the service and
    // session lookups below like other values.
    const ClassID serviceID = userData ? userData->GetServiceID() : kInvalidClass;
    const WideString account = userData ? userData->GetAccount() : WideString();
    InterfacePtr<IVeltroRemoteService> service(utils.QueryRemoteServiceByID(serviceID));
    InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
    const WideString sessionID = sessions ? sessions->GetSessionID(serviceID, account) : WideString();
    // Asking for a link with an invalid story counts as not linking, which also shortens the outer
    // progress bar.
    const bool linking = createLink && IsValidStory(story);
    // Permission is tested before login, so a user who lacks both gets the upload-disabled error.
    if (!UploadsAllowed())
        return Fail(kVTUploadDisabledError);
    if (!service || sessionID.IsEmpty())
        return Fail(kVTNotLoggedInError);

    const PMString serviceName = TranslatedName(service->GetServiceName());
    std::string defaults, docInfo;
    utils.GetDefaultOptions(defaults, document);
    // The options start as a copy of the defaults, and the flag in the call says whether there
    // were any. On false the global error is returned as it stands.
    std::string options = defaults;
    if (!UploadOptions(options, docInfo, defaults, !defaults.empty(), serviceName, document, story, uiFlags))
        return ErrorUtils::PMGetGlobalErrorCode();

    PMString title("1399EP", PMString::kTranslateDuringCall);
    StringUtils::ReplaceStringParameters(&title, serviceName);
    // The title is already translated and has the service name in it, so it must not be looked up
    // as a string key again. The same goes for the task, which is the document's own name.
    title.SetTranslatable(kFalse);
    PMString task(name.GetUTF8String().c_str());
    task.SetTranslatable(kFalse);
    const WorkflowClock clock;

    {
        // The inner scope takes this bar down before the export phase begins. Whatever code a
        // failing hyperlink update returns, the caller gets kCancel.
        TaskProgressBar hyperlinks(title, 1, kFalse, kTrue);
        hyperlinks.DoTask(task);
        // An invalid reference has no hyperlinks: the export below reports it.
        if (IsValidStory(story) && UpdateHyperlinkDestinations(story) != kSuccess)
            return Fail(kCancel);
    }

    // Until the upload succeeds there is no real URI, so the export and a failed upload are given
    // this one, built from the account and the name.
    URI provisional;
    service->BuildURI(provisional, account, name, nil, nil);
    CountedBlockPtr icml;
    if (ExportPhase(*service, story, title, task, serviceName, clock.Late(), provisional, icml) != kSuccess)
        return ErrorUtils::PMGetGlobalErrorCode();

    // With linking the bar has 1 + 1 = 2 steps, the second begun just before the links are made;
    // without it the bar has 1.
    TaskProgressBar outer(title, (linking ? 1 : 0) + 1, clock.Late(), kFalse);
    outer.DoTask(task);
    CountedBlockPtr raw;
    VTRemoteAsset record;
    {
        TaskProgressBar upload(PMString("1399UP", PMString::kTranslateDuringCall), 1, kFalse, kTrue);
        upload.DoTask(PMString());
        VTRemoteServiceProgressRelay relay;
        raw.reset(service->UploadNewDocument(sessionID, name, folder, icml.get(), docInfo, options, &relay, record));
        // The ICML is not read again, so its memory is freed before the result is even tested.
        icml.reset();
        if (!raw)
        {
            ReportServiceFailure(service.get(), kFailure, PMString("1399PCF"), provisional, relay);
            return ErrorUtils::PMGetGlobalErrorCode();
        }
    }
    // The size in the record is taken from the block that came back, replacing whatever the upload
    // left there.
    record.size = static_cast<int64>(raw->length);
    std::string uriText;
    WideString uriWide;
    record.GetURI(uriText);
    uriWide.SetUTF8(uriText.data(), uriText.size());
    const URI created(uriWide);
    // Set before linking, so the caller knows the new document even when a later step fails.
    if (out)
        *out = created;

    if (linking)
    {
        outer.DoTask(task);
        TaskProgressBar linkingBar(PMString("1399AP", PMString::kTranslateDuringCall), 2, kFalse, kTrue);
        PMString sequenceName("1399cENL", PMString::kTranslateDuringCall);
        StringUtils::ReplaceStringParameters(&sequenceName, serviceName);
        // The sequence lives to the end of this block, so the commands of the linking fall inside
        // it under one name.
        CmdUtils::SequenceContext sequence(&sequenceName);
        LinkToNewDocument(utils, *service, story, created).Run(sessionID, name, options, raw.get(), record);
    }
    // Run returns nothing, so a failed linking step reaches the caller only through the global
    // error.
    return ErrorUtils::PMGetGlobalErrorCode();
}
