/*
 * Finds the registered remote service that accepts a given URI, text or file, and builds log-in,
 * link tests and metadata look-up on that search. Services are fetched afresh from the session's
 * service registry, by index or class ID, and handed out with a reference that the caller must
 * release. A log-in runs from the service's Login to a command that records account, password and
 * session ID; later calls read these back through the session manager. GetMetadata therefore needs
 * a log-in to have stored a session first. Import, export, companion PDF and options calls are
 * mostly passed on to free workflow functions.
 */
#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "ICommand.h"
#include "IIntData.h"
#include "IDataBase.h"
#include "IFileURIUtils.h"
#include "IK2ServiceProvider.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "UtilsBoss.h"
#include "IK2ServiceRegistry.h"
#include "ISession.h"
#include "IStringData.h"
#include "IWideStringData.h"
#include "InterfacePtr.h"
#include "StringUtils.h"
#include "UIDList.h"
#include "URI.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUserData.h"
#include "model/IVeltroUtils.h"
#include "model/SessionManagerAccess.h"
#include "model/VeltroRegistrations.h"
#include "remote/IVeltroRemoteService.h"
#include "remote/VTRemoteAsset.h"
#include "bridge/DataFolders.h"
#include "IFrame.h"
#include "IStoryLinkObject.h"
#include "ITextModel.h"
#include "workflows/CompanionPDFs.h"
#include "workflows/ExportAsNewDocument.h"
#include "workflows/ExportStoryToICML.h"
#include "workflows/ImportOptions.h"
#include "workflows/ImportRemoteDocument.h"
#include "workflows/StoryBeingExported.h"
#include "workflows/StoryLinks.h"
#include "workflows/StoryLocks.h"
#include "workflows/UpdateOriginal.h"
#include "workflows/ServiceErrorReport.h"
#include "workflows/VTRemoteServiceProgressRelay.h"
#include "workflows/VTPendingWorkflowUtils.h"

namespace
{
// Third value for the remember argument of StoreLogin, beside the 0 and 1 that Login passes.
// Relogin uses it, and so does Logout when it has found a password.
constexpr int32 kRememberKeepsStored = -1;

// The answer carries a reference, so callers put it straight into an InterfacePtr. Without a
// session it is nil, and each caller has to test for that.
IK2ServiceRegistry* QueryServiceRegistry()
{
    ISession* session = GetExecutionContextSession();
    return session ? static_cast<IK2ServiceRegistry*>(session->QueryInterface(IID_IK2SERVICEREGISTRY)) : nil;
}

// Takes a nil provider, so the look-ups can pass on a failed registry query untested. The service
// has its own reference and outlives the caller's provider pointer, which is released on return.
IVeltroRemoteService* QueryServiceOf(IPMUnknown* provider)
{
    return provider ? static_cast<IVeltroRemoteService*>(provider->QueryInterface(IID_IVELTROREMOTESERVICE)) : nil;
}

// The utilities of the core: everything that needs a remote service, a log-in or a story
// workflow goes through here. It holds nothing of its own.
class VeltroUtils final : public VTPendingWorkflowUtils
{
public:
    explicit VeltroUtils(IPMUnknown* boss) : VTPendingWorkflowUtils(boss) {}

    // Answers 0 when there is no registry, so loops over the services simply do not run.
    int32 CountRemoteServices() override
    {
        InterfacePtr<IK2ServiceRegistry> registry(QueryServiceRegistry());
        return registry ? registry->GetServiceProviderCount(kVTRemoteAssetService) : 0;
    }

    // Only a negative index is turned away here; the loops in this class stay below
    // CountRemoteServices. A nil answer is possible even for an index in range, when the provider
    // lacks the service interface, so callers test each result.
    IVeltroRemoteService* QueryRemoteService(int32 index) override
    {
        InterfacePtr<IK2ServiceRegistry> registry(QueryServiceRegistry());
        if (!registry || index < 0)
            return nil;
        InterfacePtr<IK2ServiceProvider> provider(registry->QueryNthServiceProvider(kVTRemoteAssetService, index));
        return QueryServiceOf(provider);
    }

    IVeltroRemoteService* QueryRemoteServiceForText(const PMString& text, RLRemoteServiceProgress& status,
                                                    URI* uri) override
    {
        // Cleared once before the search, so that nothing from an earlier call is taken for this
        // one's result. It is not cleared between services: all those tried write to the same
        // status.
        status.code = kRemoteServiceNoStatus;
        status.message.Clear();
        const std::string utf8 = text.GetUTF8String();
        return FirstService([&](IVeltroRemoteService* service)
                            { return service->ConvertTextToURI(utf8, &status, uri); });
    }

    IVeltroRemoteService* QueryRemoteServiceForURI(const URI& uri) override
    {
        // When several services would accept the URI, the one registered first wins.
        return FirstService([&](IVeltroRemoteService* service) { return service->AcceptsURI(uri); });
    }

    IVeltroRemoteService* QueryRemoteServiceByID(const ClassID& service) override
    {
        InterfacePtr<IK2ServiceRegistry> registry(QueryServiceRegistry());
        if (!registry || !service.IsValid())
            return nil;
        InterfacePtr<IK2ServiceProvider> provider(
            registry->QueryServiceProviderByClassID(kVTRemoteAssetService, service));
        return QueryServiceOf(provider);
    }

    const PMString& GetRemoteServiceName(const ClassID& service) override
    {
        // An invalid or unregistered ID ends in kNullString, not in an error.
        InterfacePtr<IVeltroRemoteService> remote(QueryRemoteServiceByID(service));
        return remote ? remote->GetServiceName() : kNullString;
    }

    ClassID FindRemoteServiceID(const PMString& name) override
    {
        // Both names are translated before they are compared, so a string key matches its own
        // translated text. Translate works in place, hence the copies here and of the service's
        // name.
        PMString wanted(name);
        wanted.Translate();
        InterfacePtr<IK2ServiceRegistry> registry(QueryServiceRegistry());
        const int32 count = CountRemoteServices();
        for (int32 i = 0; registry && i < count; ++i)
        {
            InterfacePtr<IVeltroRemoteService> service(QueryRemoteService(i));
            if (!service)
                continue;
            PMString serviceName(service->GetServiceName());
            serviceName.Translate();
            // The index that produced the service is used again to get its ID, so both look-ups
            // must number the same service type. With two services of the same name the lower
            // index wins.
            if (serviceName == wanted)
                return registry->GetNthServiceProviderID(kVTRemoteAssetService, i);
        }
        return kInvalidClass;
    }

    // The default is whatever service is registered at index 0, so registration order decides it.
    // RunOptionsScriptAgent falls back on it when it is given no service.
    ClassID GetDefaultRemoteServiceID() override
    {
        InterfacePtr<IK2ServiceRegistry> registry(QueryServiceRegistry());
        return registry && registry->GetServiceProviderCount(kVTRemoteAssetService) > 0
                   ? registry->GetNthServiceProviderID(kVTRemoteAssetService, 0)
                   : kInvalidClass;
    }

    void BroadcastAppMessage(int32 message) override
    {
        // The count is read once, before the first service handles the message. An index that
        // yields no service is skipped and the rest still get the message.
        for (int32 i = 0, count = CountRemoteServices(); i < count; ++i)
        {
            InterfacePtr<IVeltroRemoteService> service(QueryRemoteService(i));
            if (service)
                service->HandleAppMessage(message);
        }
    }

    // ---- Log-in and the session store ----------------------------------------------------------

    ErrorCode StorePassword(const ClassID& service, const WideString& account, const WideString& password) override
    {
        InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
        // An unchanged password counts as success without processing a command. If there is no
        // session manager the comparison is skipped and the command is tried anyway.
        if (sessions && sessions->GetPassword(service, account) == password)
            return kSuccess;
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kVTSetPasswordCmdBoss));
        if (!command)
            return kFailure;
        InterfacePtr<IVeltroUserData>(command, IID_IVELTROUSERDATA)->Set(service, account);
        InterfacePtr<IWideStringData>(command, IID_IWIDESTRINGDATA)->Set(password);
        return CmdUtils::ProcessCommand(command);
    }

    ErrorCode StoreLogin(const ClassID& service, const WideString& account, const WideString& password,
                         const WideString& sessionID, int32 remember) override
    {
        // Used for logging out as well as in: Logout sends an empty session ID through the same
        // command. The remember value is passed on unchanged as 0, 1 or kRememberKeepsStored, and
        // the command has to tell them apart.
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kVTSetSessionIDCmdBoss));
        if (!command)
            return kFailure;
        InterfacePtr<IVeltroUserData>(command, IID_IVELTROUSERDATA)->Set(service, account);
        InterfacePtr<IWideStringData>(command, IID_IWIDESTRINGDATA)->Set(password);
        // The session ID is opaque data. Marking it untranslatable keeps the string from being
        // treated as a key to look up in the translation tables.
        PMString session(sessionID.GetUTF8String().c_str());
        session.SetTranslatable(kFalse);
        InterfacePtr<IStringData>(command, IID_ISTRINGDATA)->Set(session);
        InterfacePtr<IIntData>(command, IID_IINTDATA)->Set(remember);
        return CmdUtils::ProcessCommand(command);
    }

    bool16 HasSession(const ClassID& service, const WideString& account) override
    {
        InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
        // Looks only at what is stored: a non-empty session ID counts as a session, and the
        // service is not asked whether it still accepts it.
        return sessions && !sessions->GetSessionID(service, account).IsEmpty() ? kTrue : kFalse;
    }

    bool Login(RLRemoteServiceProgress& status, const ClassID& service, WideString& account,
               const WideString& password, bool16 remember) override
    {
        // An empty password forces the remember value to 1 whatever the caller chose. For example,
        // remember false with "abc" gives 0, but remember false with an empty password gives 1.
        return LogIn(status, service, account, password, remember || password.IsEmpty() ? 1 : 0);
    }

    bool Relogin(const ClassID& service, const WideString& account, const WideString& password,
                 RLRemoteServiceProgress& status) override
    {
        // LogIn takes the account by non-const reference because the service may change it. The
        // copy keeps such a change from the caller, though the changed name is the one stored.
        WideString copy(account);
        return LogIn(status, service, copy, password, kRememberKeepsStored);
    }

    // True comes only from a fresh log-in with the stored password; a session ID that is already
    // stored is not enough. The status is cleared first because several of the early returns leave
    // it untouched.
    bool EnsureSession(RLRemoteServiceProgress& status, const ClassID& service) override
    {
        status.code = kRemoteServiceNoStatus;
        status.message.Clear();
        InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
        if (!sessions)
            return false;
        const WideString account = sessions->GetActiveAccount(service);
        if (account.IsEmpty())
            return false;
        const WideString password = sessions->GetPassword(service, account);
        // This runs even if a session is already stored, so a successful call replaces the old
        // session ID with a new one.
        if (!password.IsEmpty() && Relogin(service, account, password, status))
            return true;
        // Reached with no stored password or after a failed log-in. LogIn stores nothing on
        // failure, so an old session ID would still be there and GetMetadata would go on using it;
        // logging out blanks it.
        if (!sessions->GetActiveSessionID(service).IsEmpty())
            Logout(service, account);
        return false;
    }

    // An empty account means the active one. Only in that case is the password looked up, so a
    // call that names the account always sends an empty password and remember 0.
    bool Logout(const ClassID& service, const WideString& account) override
    {
        WideString who(account);
        WideString password;
        if (who.IsEmpty())
        {
            InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
            if (sessions)
            {
                who = sessions->GetActiveAccount(service);
                password = sessions->GetPassword(service, who);
            }
        }
        // Tested after the look-up, since there may be no active account either.
        if (!service.IsValid() || who.IsEmpty())
            return false;
        // Logging out means storing an empty session ID, which HasSession and GetMetadata read as
        // no session. With the active account and a stored password "abc", the call sends "abc"
        // and -1; with a named account it sends an empty password and 0. The service itself is not
        // contacted.
        return StoreLogin(service, who, password, WideString(), password.IsEmpty() ? 0 : kRememberKeepsStored) ==
               kSuccess;
    }

    bool GetMetadata(VTRemoteAsset& out, const URI& uri, RLRemoteServiceProgress* progress) override
    {
        InterfacePtr<IVeltroRemoteService> service(QueryRemoteServiceForURI(uri));
        // A URI that no service accepts returns false without writing to the progress, so the
        // caller cannot count on finding a code there.
        if (!service)
            return false;
        ClassID serviceID;
        service->GetServiceID(serviceID);
        InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
        const WideString sessionID = sessions ? sessions->GetActiveSessionID(serviceID) : WideString();
        // The missing session is caught here, before the service is called, and reported as
        // kVTNotLoggedInError. The progress may be null, in which case only the false result tells
        // the caller.
        if (sessionID.IsEmpty())
        {
            if (progress)
            {
                progress->code = kVTNotLoggedInError;
                progress->message = ErrorUtils::PMGetErrorString(kVTNotLoggedInError);
                progress->message.Translate();
            }
            return false;
        }
        return service->GetMetadata(out, sessionID, uri, progress);
    }

    // ---- Companion PDFs ---------------------------------------------------------------------------

    ErrorCode ExportCompanionPDFs(const UIDList& stories, int32) override
    {
        // An empty list has nothing to export and counts as success. The int32 argument is
        // ignored, and the null passed on means that no preferences are supplied.
        return stories.Length() == 0 ? kSuccess : ExportCompanionPDFsWithPrefs(stories, nullptr);
    }

    // The leading :: is needed here and in OpenCompanionPDFs: without it the name would find this
    // method, which would call itself without end.
    bool HasCompanionPDF(const UIDList& stories) override { return ::HasCompanionPDF(stories); }

    ErrorCode OpenCompanionPDFs(const UIDList& stories) override { return ::OpenCompanionPDFs(stories); }

    // ---- Errors and options ----------------------------------------------------------------------

    ErrorCode ReportServiceError(ErrorCode code, const PMString& key, const URI& uri,
                                 const RLRemoteServiceStatus& status) override
    {
        // The service may be nil when none accepts the URI; the failure is still passed on to be
        // reported.
        InterfacePtr<IVeltroRemoteService> service(QueryRemoteServiceForURI(uri));
        return ReportServiceFailure(service.get(), code, key, uri, status);
    }

    // ---- Import and options -----------------------------------------------------------------------

    ErrorCode ImportRemoteDocument(const URI& uri, const UIDRef& target, bool16 createLink, bool16 replaceSelectedItem,
                                   int32 uiFlags, bool16 convertQuotes, bool16 applyCJKGrid) override
    {
        // Only the target's database is used. Its UID is dropped, so the target does not pick out
        // a particular object for the import.
        return ImportRemoteDocumentInto(uri, target.GetDataBase(), createLink, replaceSelectedItem, uiFlags,
                                        convertQuotes, applyCJKGrid);
    }

    ErrorCode ExportStoryICML(IPMStream* stream, const UIDRef& story) override
    {
        // Declared outside the try block so that it lives until the method returns, whether the
        // export finishes or throws.
        const StoryBeingExportedScope marker(story);
        try
        {
            return ExportStoryToICML(story, stream, kFalse);
        }
        catch (...)
        {
            // Exceptions from the export end here as an error code, so callers need to check only
            // the result.
            return kICMLHostExceptionError;
        }
    }

    bool16 IsStoryBeingExported(const IPMUnknown* story) override
    {
        return ::IsStoryBeingExported(story) ? kTrue : kFalse;
    }

    bool IsStoryEditable(const IPMUnknown* object) override
    {
        // The object may be a text model itself or a frame that shows one; anything else is
        // answered with false.
        InterfacePtr<ITextModel> text(object, IID_ITEXTMODEL);
        if (!text)
        {
            InterfacePtr<IFrame> frame(object, IID_IFRAME);
            // The frame gives only a UID, so the model is opened from the frame's own database.
            // forget passes the temporary pointer's reference to text; without it the temporary
            // would release the model at the end of the statement.
            if (frame)
                text.reset(InterfacePtr<ITextModel>(::GetDataBase(object), frame->GetTextModelUID(),
                                                    IID_ITEXTMODEL)
                               .forget());
        }
        // The lock is tested on the text model's own UIDRef, not on the object passed in, so a
        // frame and its story give the same answer.
        return text && !IsStoryLocked(UIDRef(::GetDataBase(text.get()), ::GetUID(text.get())));
    }

    ErrorCode ExportStoryAsNewDocument(URI* out, IDocument* document, const UIDRef& story, IVeltroUserData* userData,
                                       const WideString& name, const WideString& folder, bool16 createLink,
                                       int32 uiFlags) override
    {
        return ExportStoryAsNewRemoteDocument(*this, out, document, story, userData, name, folder, createLink,
                                              uiFlags);
    }

    // Every condition must hold: a resource whose URI a service accepts directly, the modification
    // state tested below, a linked and unlocked story, and a resource that is current. Being a yes
    // or no question, it reports no reason for a refusal.
    bool CanUpdateOriginal(const UIDRef& linkRef) override
    {
        InterfacePtr<ILink> link(linkRef, IID_ILINK);
        InterfacePtr<ILinkResource> resource(linkRef.GetDataBase(), link ? link->GetResource() : kInvalidUID,
                                             IID_ILINKRESOURCE);
        // The order matters. A nil link makes the resource look-up use kInvalidUID, so the
        // resource test fails before link is used on the right. Passing kFalse leaves out
        // resources recognised only through a local file.
        if (!resource || !IsVeltroLinkResource(resource.get(), kFalse) || link->GetObjectModificationState() != 1)
            return false;
        const UIDRef story(linkRef.GetDataBase(), link->GetObject());
        InterfacePtr<IStoryLinkObject> linkObject(story, IID_ISTORYLINKOBJECT);
        return linkObject && linkObject->IsLinkedObject() && !IsStoryLocked(story) &&
               resource->GetState() == ILinkResource::kCurrent;
    }

    ErrorCode UpdateOriginal(const UIDRef& link, int32 uiFlags) override
    {
        return UpdateOriginalOfLink(*this, link, uiFlags);
    }

    bool16 HasLinkedEditableStory(const UIDList& stories) override
    {
        // One matching story is enough and ends the search; an empty list gives kFalse.
        for (int32 i = 0; i < stories.Length(); ++i)
            if (IsLinkedEditableStory(stories.GetRef(i)))
                return kTrue;
        return kFalse;
    }

    bool16 GetDefaultDocumentName(WideString* out, ITextModel*, const IVeltroUserData*) override
    {
        // The name is fixed: text model and user data are ignored. A null out is allowed, and the
        // answer is kTrue either way.
        if (out)
            *out = WideString("Untitled document");
        return kTrue;
    }

    bool GetStoredOptions(std::string& out, const IPMUnknown* holder) override
    {
        return GetStoredOptionsOf(out, holder);
    }

    void GetDefaultOptions(std::string& out, IDocument* document) override { GetDefaultOptionsOf(out, document); }

    bool RunOptionsScriptAgent(std::string& options, std::string& documentInfo, IDocument* document,
                               IVeltroRemoteService* service, const std::string& method) override
    {
        // Constructing an InterfacePtr from a raw pointer takes over a reference without adding
        // one. The service belongs to the caller, so the AddRef below balances the release at the
        // end of this method; leaving it out would release the caller's reference. The default
        // service in the other branch arrives with its own reference and needs none.
        InterfacePtr<IVeltroRemoteService> named(service);
        if (named)
            named->AddRef();
        else
            named.reset(QueryRemoteServiceByID(GetDefaultRemoteServiceID()));
        // With neither a given nor a default service the script still runs, with an empty service
        // name.
        PMString serviceName = named ? named->GetServiceName() : PMString();
        serviceName.Translate();
        return RunOptionsScript(options, documentInfo, method, "gdocs", serviceName, document, nil, -1);
    }

    bool16 HasOptionsHolder(const UIDRef& object) override
    {
        // Tests only that the object has the options interface, not that any options are stored in
        // it.
        InterfacePtr<IPMUnknown> holder(object, IID_IVELTROOPTIONSHOLDER);
        return holder ? kTrue : kFalse;
    }

    ErrorCode StoreOptions(const UIDRef& object, const std::string& options, bool16 withoutUndo) override
    {
        return StoreOptionsOn(object, options, withoutUndo);
    }

    bool GetImportOptionsFolder(PMString& out) override { return GetPresetsFolder(out); }

    // ---- Links ------------------------------------------------------------------------------------

    int32 CollectVeltroLinks(const UIDRef& document, UIDList* out) override
    {
        IDataBase* database = document.GetDataBase();
        // The link manager is looked for on the database's root object. With no database or no
        // manager the count is taken as 0 and the result is an empty list.
        InterfacePtr<ILinkManager> manager(database, database ? database->GetRootUID() : kInvalidUID,
                                           IID_ILINKMANAGER);
        // Links are gathered first and filtered afterwards from the end, because Remove shifts the
        // later entries down. With five links, removing index 3 moves the old index 4 into its
        // place, which has been tested already; going forward would skip it.
        UIDList links(database);
        for (int32 i = 0, count = manager ? manager->CountLinks() : 0; i < count; ++i)
            links.Append(manager->GetNthLink(i));
        // Placed stories sit in frames; this host's stories have none yet, so none is dropped
        // for an unplaced first frame.
        for (int32 i = links.Length() - 1; i >= 0; --i)
            if (!IsVeltroLink(links.GetRef(i)))
                links.Remove(i);
        // The caller's list is replaced, not added to, and only once the filtering is done. A null
        // out is allowed for callers that want just the count.
        if (out)
            *out = links;
        return links.Length();
    }

    bool16 IsVeltroLink(const UIDRef& link) override
    {
        InterfacePtr<ILink> linked(link, IID_ILINK);
        // A nil link leads to a look-up under kInvalidUID, which gives no resource, so one test
        // covers both failures.
        InterfacePtr<ILinkResource> resource(link.GetDataBase(), linked ? linked->GetResource() : kInvalidUID,
                                             IID_ILINKRESOURCE);
        if (!resource)
            return kFalse;
        InterfacePtr<IVeltroRemoteService> service(QueryRemoteServiceForURI(resource->GetURI()));
        return service ? kTrue : kFalse;
    }

    // Works on the resource itself, where IsVeltroLink starts from the link. With viaLocalFile
    // set, a URI that no service accepts gets a second chance as a local file that a service can
    // convert to a URI.
    bool16 IsVeltroLinkResource(const IPMUnknown* object, bool16 viaLocalFile) override
    {
        InterfacePtr<ILinkResource> resource(object, IID_ILINKRESOURCE);
        if (!resource)
            return kFalse;
        InterfacePtr<IVeltroRemoteService> service(QueryRemoteServiceForURI(resource->GetURI()));
        // Returns at once if a service accepts the URI, or if the caller does not want the local
        // file tried.
        if (service || !viaLocalFile)
            return service ? kTrue : kFalse;
        InterfacePtr<IFileURIUtils> files(static_cast<IFileURIUtils*>(UtilsBoss::QueryUtils(IID_IFILEURIUTILS)));
        IDFile file;
        if (!files || !files->URIToFile(resource->GetURI(), file))
            return kFalse;
        // The conversion needs somewhere to report to, but only the yes or no matters here. The
        // relay is dropped on return and nil is passed for the converted URI.
        VTRemoteServiceProgressRelay relay;
        InterfacePtr<IVeltroRemoteService> byFile(QueryRemoteServiceForFile(file, &relay, nil));
        return byFile ? kTrue : kFalse;
    }

    IVeltroRemoteService* QueryRemoteServiceForFile(const IDFile& file, RLRemoteServiceProgress* progress,
                                                    URI* out) override
    {
        // The service that converts the file also fills in the caller's URI, so the two results
        // belong together.
        return FirstService([&](IVeltroRemoteService* service)
                            { return service->ConvertFileToURI(file, progress, out); });
    }

private:
    // The first service in registry order that passes the test, with a reference.
    template <class Test> IVeltroRemoteService* FirstService(Test test)
    {
        for (int32 i = 0, count = CountRemoteServices(); i < count; ++i)
        {
            InterfacePtr<IVeltroRemoteService> service(QueryRemoteService(i));
            // The test can have effects of its own: the text and file searches write the caller's
            // URI inside it. Stopping at the first success keeps a later service from overwriting
            // that. forget hands the reference to the caller, while a rejected service is released
            // at the end of its turn.
            if (service && test(service.get()))
                return service.forget();
        }
        return nil;
    }


    // Logs in with the back end and stores the session with that remember value.
    bool LogIn(RLRemoteServiceProgress& status, const ClassID& service, WideString& account,
               const WideString& password, int32 remember)
    {
        // An invalid or unregistered service returns false without touching the status, so a
        // caller that reads it should clear it beforehand, as EnsureSession does.
        if (!service.IsValid())
            return false;
        InterfacePtr<IVeltroRemoteService> remote(QueryRemoteServiceByID(service));
        if (!remote)
            return false;
        WideString sessionID;
        // Login must come before the store: it supplies the session ID and may change the account,
        // and the changed account is the one stored.
        const bool loggedIn = remote->Login(account, password, &status, sessionID);
        // The service's answer stands; a store that fails leaves its own global error.
        if (loggedIn)
            static_cast<void>(StoreLogin(service, account, password, sessionID, remember));
        return loggedIn;
    }
};
} // namespace

// The class is in an unnamed namespace and cannot be named from other source files, so this
// registration ties it to the implementation ID.
VT_REGISTER_IMPLEMENTATION(VeltroUtils, kVeltroUtilsImpl);
