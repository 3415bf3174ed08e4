/*
 * Carries one run of the host from building its parts to freeing them. Start builds the object
 * model, the long-lived host objects and an empty workspace; the caller then loads plug-ins, may
 * restore the workspace from its file and starts the services. Quit ends the services, closes the
 * documents, saves the workspace and unloads the plug-ins, and Destroy then frees the objects.
 * Stop runs both, so a caller that has not quit still gets the whole order. The workspace file
 * option links restore and save: clearing it keeps a refused file from being overwritten at quit.
 */
#include "HostRuntime.h"
#include "pdf/PDFPageWriter.h"

#include <cstdio>
#include <filesystem>

#include "ISession.h"
#include "ISubject.h"
#include "IStartupShutdownService.h"
#include "InterfacePtr.h"
#include "HostClasses.h"
#include "commands/CommandEngine.h"
#include "database/Database.h"
#include "files/SetAside.h"
#include "idle/IdleLoop.h"
#include "links/LinkResourceHandlers.h"
#include "notify/LazyNotifications.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"
#include "plugins/PlugInManager.h"
#include "resources/StringTables.h"
#include "services/ServiceRegistry.h"
#include "session/DocumentManager.h"
#include "ui/HostUI.h"

namespace Host
{
namespace
{
Runtime* gCurrent = nullptr;

// Empty when a workspace file that is not sound is a damaged workspace: a regular file, read
// whole, that begins as ours do with a header cut short or of the workspace kind. Else why it
// is not, for anything else is the user's and not ours to move.
std::string WhyNotADamagedWorkspace(ErrorCode code, const DataBaseFileFacts& facts, const std::string& problem)
{
    if (facts.opened != RegularFile::Status::kOpen || code == kDataBaseFileUnreadableError)
        return problem;
    const DataBaseHeader& header = facts.header;
    if (!header.ours)
        return "it is not a database of this host";
    // A file that starts as ours but ends inside its header counts as damaged whatever its kind
    // field holds, so completeness is tested before the kind.
    if (!header.complete || header.kind == static_cast<uint32>(IDataBase::kSessionWorkspaceDataBase))
        return std::string();
    if (header.kind == static_cast<uint32>(IDataBase::kDocumentDataBase))
        return "it holds a document, not a session workspace";
    return problem;
}

Boss* NewHostObject(ObjectModel& model, ClassID objectClass)
{
    // The new object carries no UID. The reference taken here keeps it alive until
    // Runtime::Destroy ends it explicitly.
    Boss* boss = new Boss(model, objectClass, nullptr, kInvalidUID);
    boss->AddRef();
    return boss;
}
} // namespace

Runtime::Runtime(const RuntimeOptions& options) : fOptions(options) {}

std::string Runtime::SettingsFolder() const
{
    return fOptions.settingsFolder.empty() ? std::string(HOST_SETTINGS_DIR) : fOptions.settingsFolder;
}

// Members go in reverse order of declaration, so the object model, declared before the parts that
// use it, is freed after them.
Runtime::~Runtime() = default;

Runtime* Runtime::Current()
{
    return gCurrent;
}

Runtime* Runtime::Start(const RuntimeOptions& options)
{
    if (gCurrent)
        return nullptr;
    // The pointer is set before Build, so code that runs while the parts are built can already
    // reach the runtime through Current.
    gCurrent = new Runtime(options);
    gCurrent->Build();
    return gCurrent;
}

void Runtime::Stop()
{
    if (!gCurrent)
        return;
    gCurrent->Quit();
    gCurrent->Destroy();
    delete gCurrent;
    gCurrent = nullptr;
    ReleasePDFWriterCaches();
}

void Runtime::Build()
{
    fObjects = std::make_unique<ObjectModel>();
    RegisterHostObjects(*fObjects);
    fLazy = std::make_unique<LazyNotifications>();
    fCommands = std::make_unique<CommandEngine>(*this);
    fIdle = std::make_unique<IdleLoop>(*this);
    fLinkHandlers = std::make_unique<LinkResourceHandlers>();
    fServices = std::make_unique<ServiceRegistry>();
    fPlugIns = std::make_unique<PlugInManager>(*this);
    fDocuments = std::make_unique<DocumentManager>(*this);
    fUI = std::make_unique<HostUI>(*this);

    fSession = NewHostObject(*fObjects, kSessionBoss);
    fSessionInterface = static_cast<ISession*>(fSession->Materialize(IID_ISESSION)->object);
    fApplication = NewHostObject(*fObjects, kApplicationBoss);
    fUtils = NewHostObject(*fObjects, kUtilsBoss);

    fWorkspace = new Database(*fObjects, IDataBase::kSessionWorkspaceDataBase, PMString("Session Workspace"));
    fWorkspace->SetRoot(fWorkspace->CreateObject(kWorkspaceBoss));
    // Creating the root is set-up and not a change by the user, so the fresh workspace starts as
    // unmodified.
    fWorkspace->SetModified(kFalse);
}

void Runtime::Destroy()
{
    fShuttingDown = true;
    fUI->ReleaseObjects();
    // Dropped again although Quit did so: closing documents and unloading plug-ins come after that
    // and may have scheduled more.
    fCommands->DropScheduled();
    fLinkHandlers->Clear();
    fIdle->Clear();
    // Pending notifications go out while the workspace and the host objects still exist.
    fLazy->DeliverAll();
    fServices->Clear();
    if (fWorkspace)
    {
        fWorkspace->Close();
        Retire(fWorkspace);
        fWorkspace = nullptr;
    }
    fUtils->Destroy();
    fApplication->Destroy();
    fSessionInterface = nullptr;
    fSession->Destroy();
    fUtils = fApplication = fSession = nullptr;
    // Closed databases are freed here, while the plug-in libraries are still open.
    fRetired.clear();
    fPlugIns->CloseLibraries();
    StringTables::Clear();
}

int32 Runtime::AddPlugInFolder(const std::string& folder)
{
    return fPlugIns->AddFolder(folder);
}

void Runtime::LoadPlugIns()
{
    fPlugIns->LoadAll();
}

bool Runtime::RestoreWorkspace()
{
    if (fOptions.workspaceFile.IsEmpty())
        return true;
    const std::string path = fOptions.workspaceFile.GetUTF8Path();
    DataBaseContents contents;
    ErrorCode code = kSuccess;
    std::string problem;
    DataBaseFileFacts facts;
    // A link is refused: the save at quit would replace the link, not what it points to.
    const bool read =
        Database::ReadFile(fOptions.workspaceFile, contents, code, problem, RegularFile::Links::kRefuse, &facts);
    // A missing file is the normal first run: the path is kept, so the save at quit creates it.
    if (!read && facts.opened == RegularFile::Status::kMissing)
        return true;
    const bool workspace = read && contents.kind == IDataBase::kSessionWorkspaceDataBase &&
                           contents.RootClass() == kWorkspaceBoss;
    if (workspace)
    {
        // The root that Build made has to go first, for the restored contents bring their own.
        fWorkspace->RemoveAllObjects();
        fWorkspace->Restore(contents);
        fWorkspace->SetFile(fOptions.workspaceFile);
        fWorkspace->SetModified(kFalse);
        return true;
    }
    if (read)
        problem = "\"" + path + "\" holds no session workspace";
    // A file that was read and is of the workspace kind but has another root class gives an empty
    // answer here, and so is set aside as damaged.
    std::string refusal = WhyNotADamagedWorkspace(code, facts, problem);
    if (refusal.empty())
    {
        std::string aside;
        if (SetAsideDamaged(path, facts.device, facts.inode, aside, refusal))
        {
            Report("the session workspace cannot be restored: " + problem +
                   "; starting with a fresh one (the file is kept as \"" + aside + "\")");
            return true;
        }
        refusal = problem + "; it cannot be set aside: " + refusal;
    }
    // With the path cleared, SaveWorkspace returns true without writing, which leaves the refused
    // file untouched.
    fOptions.workspaceFile = IDFile();
    Report("cannot use \"" + path + "\" as the session workspace: " + refusal + "; it is left as it is");
    return false;
}

void Runtime::StartServices()
{
    fServices->Build(*fObjects);
    // The count is taken once, before the first Startup call.
    for (int32 i = 0, n = fServices->Count(kStartupShutdownService); i < n; ++i)
    {
        InterfacePtr<IStartupShutdownService> service(fServices->Nth(kStartupShutdownService, i),
                                                      IID_ISTARTUPSHUTDOWN);
        if (service)
            service->Startup();
    }
    fServicesStarted = true;
}

bool Runtime::SaveWorkspace(std::string& problem)
{
    if (fOptions.workspaceFile.IsEmpty() || !fWorkspace)
        return true;
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(fOptions.workspaceFile.GetUTF8Path()).parent_path(), error);
    return fWorkspace->SaveToFile(fOptions.workspaceFile, problem);
}

void Runtime::Quit()
{
    if (fQuit)
        return;
    // Set before the work starts, so a call made from a service's Shutdown returns at once.
    fQuit = true;
    fShuttingDown = true;
    if (fServicesStarted)
    {
        // Counts down: with three services the indexes are 2, 1, 0, and with none the body does
        // not run.
        for (int32 i = fServices->Count(kStartupShutdownService); i-- > 0;)
        {
            InterfacePtr<IStartupShutdownService> service(fServices->Nth(kStartupShutdownService, i),
                                                          IID_ISTARTUPSHUTDOWN);
            if (service)
                service->Shutdown();
        }
    }
    fCommands->DropScheduled();
    fLinkHandlers->Clear();
    fIdle->Clear();
    // Documents close before the save, so what closing them changes in the workspace is still
    // written.
    fDocuments->CloseAll();
    std::string problem;
    if (!SaveWorkspace(problem))
        Report("the session workspace was not saved: " + problem);
    fPlugIns->UnloadAll();
}

void Runtime::Report(const std::string& message)
{
    if (fOptions.messageSink)
    {
        fOptions.messageSink(message);
        return;
    }
    std::fprintf(stderr, "veltro-host: %s\n", message.c_str());
    std::fflush(stderr);
}

void Runtime::SetApplicationSuspended(bool suspended)
{
    // Set before the broadcast, so an observer that asks IsApplicationSuspended gets the new
    // state.
    fSuspended = suspended;
    InterfacePtr<ISubject> subject(fApplication, IID_ISUBJECT);
    if (subject)
        subject->Change(suspended ? kSuspendMessage : kResumeMessage, IID_IAPPLICATIONSTATEPROTOCOL, nil);
}

void Runtime::Retire(Database* database)
{
    // Takes ownership of the database; null is ignored.
    if (database)
        fRetired.emplace_back(database);
}
} // namespace Host
