/*
 * Answers questions about the session by asking the current Runtime at each call, keeping no copy
 * of what it learns. Without a current runtime the answers that depend on it are null, zero, false
 * or an empty UIDRef. The command processor is instead looked up on the session's own boss.
 */
#include "session/SessionImpl.h"

#include "HostRuntime.h"
#include "IActiveContext.h"
#include "IApplication.h"
#include "ICommandProcessor.h"
#include "database/Database.h"
#include "objects/Boss.h"
#include "session/DocumentManager.h"

namespace Host
{
IActiveContext* SessionImpl::GetActiveContext() const
{
    const Boss* session = Runtime::Current() ? Runtime::Current()->SessionBoss() : nullptr;
    const Boss::Instance* instance = session ? session->Materialize(IID_IACTIVECONTEXT) : nullptr;
    return instance ? static_cast<IActiveContext*>(instance->object) : nullptr;
}

IDataBase* SessionImpl::GetWorkspaceDataBase() const
{
    return Runtime::Current() ? Runtime::Current()->Workspace() : nullptr;
}

bool16 SessionImpl::IsShuttingDown() const
{
    return Runtime::Current() && Runtime::Current()->IsShuttingDown() ? kTrue : kFalse;
}

// Unlike the active context, which is read from its materialized instance, the application comes
// through QueryInterface, so the caller receives a reference to release.
IApplication* SessionImpl::QueryApplication() const
{
    const Boss* application = Runtime::Current() ? Runtime::Current()->ApplicationBoss() : nullptr;
    return application ? static_cast<IApplication*>(application->QueryInterface(IID_IAPPLICATION)) : nullptr;
}

int32 SessionImpl::CountDocuments() const
{
    return Runtime::Current() ? static_cast<int32>(Runtime::Current()->Documents().Documents().size()) : 0;
}

UIDRef SessionImpl::GetWorkspaceRef() const
{
    Database* workspace = Runtime::Current() ? Runtime::Current()->Workspace() : nullptr;
    // The reference points at the root object of the workspace database, not just at the database.
    return workspace ? UIDRef(workspace, workspace->GetRootUID()) : UIDRef();
}

ICommandProcessor* SessionImpl::QueryCommandProcessor() const
{
    return static_cast<ICommandProcessor*>(QueryInterface(IID_ICOMMANDPROCESSOR));
}
} // namespace Host

ISession* GetExecutionContextSession()
{
    Host::Runtime* runtime = Host::Runtime::Current();
    return runtime ? runtime->Session() : nil;
}
