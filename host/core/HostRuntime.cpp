#include "HostRuntime.h"

#include <cstdio>
#include <filesystem>

#include "ISession.h"
#include "ISubject.h"
#include "IStartupShutdownService.h"
#include "InterfacePtr.h"
#include "HostClasses.h"
#include "commands/CommandEngine.h"
#include "database/Database.h"
#include "idle/IdleLoop.h"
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

Boss* NewHostObject(ObjectModel& model, ClassID objectClass)
{
    Boss* boss = new Boss(model, objectClass, nullptr, kInvalidUID);
    boss->AddRef();
    return boss;
}
} // namespace

Runtime::Runtime(const RuntimeOptions& options) : fOptions(options) {}

Runtime::~Runtime() = default;

Runtime* Runtime::Current()
{
    return gCurrent;
}

Runtime* Runtime::Start(const RuntimeOptions& options)
{
    if (gCurrent)
        return nullptr;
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
}

void Runtime::Build()
{
    fObjects = std::make_unique<ObjectModel>();
    RegisterHostObjects(*fObjects);
    fLazy = std::make_unique<LazyNotifications>();
    fCommands = std::make_unique<CommandEngine>(*this);
    fIdle = std::make_unique<IdleLoop>(*this);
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
    fWorkspace->SetModified(kFalse);
}

void Runtime::Destroy()
{
    fShuttingDown = true;
    fUI->ReleaseObjects();
    fCommands->DropScheduled();
    fIdle->Clear();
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

void Runtime::RestoreWorkspace()
{
    const IDFile& file = fOptions.workspaceFile;
    std::error_code error;
    if (file.IsEmpty() || !std::filesystem::exists(file.GetUTF8Path(), error))
        return;
    DataBaseContents contents;
    ErrorCode code = kSuccess;
    std::string problem;
    bool sound = Database::ReadFile(file, contents, code, problem);
    if (sound &&
        (contents.kind != IDataBase::kSessionWorkspaceDataBase || contents.RootClass() != kWorkspaceBoss))
    {
        sound = false;
        problem = "\"" + file.GetUTF8Path() + "\" holds no session workspace";
    }
    if (!sound)
    {
        // Kept aside, so that saving the fresh workspace does not destroy what may be mended.
        const std::string aside = file.GetUTF8Path() + ".damaged";
        std::filesystem::rename(file.GetUTF8Path(), aside, error);
        Report("the session workspace cannot be restored: " + problem + "; starting with a fresh one" +
               (error ? std::string() : " (the file is kept as \"" + aside + "\")"));
        return;
    }
    fWorkspace->RemoveAllObjects();
    fWorkspace->Restore(contents);
    fWorkspace->SetFile(file);
    fWorkspace->SetModified(kFalse);
}

void Runtime::StartServices()
{
    fServices->Build(*fObjects);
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
    fQuit = true;
    fShuttingDown = true;
    if (fServicesStarted)
    {
        for (int32 i = fServices->Count(kStartupShutdownService); i-- > 0;)
        {
            InterfacePtr<IStartupShutdownService> service(fServices->Nth(kStartupShutdownService, i),
                                                          IID_ISTARTUPSHUTDOWN);
            if (service)
                service->Shutdown();
        }
    }
    fCommands->DropScheduled();
    fIdle->Clear();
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
    fSuspended = suspended;
    InterfacePtr<ISubject> subject(fApplication, IID_ISUBJECT);
    if (subject)
        subject->Change(suspended ? kSuspendMessage : kResumeMessage, IID_IAPPLICATIONSTATEPROTOCOL, nil);
}

void Runtime::Retire(Database* database)
{
    if (database)
        fRetired.emplace_back(database);
}
} // namespace Host
