/*
 * Connects the session's public interfaces to the runtime's own managers: object model, plug-ins,
 * services, commands and documents. Most methods forward to the current Runtime and turn its
 * results into interface types, with null, zero or an invalid ID when there is nothing to return.
 * The undo queries read a database's history directly, after checking that the database is open.
 * The context methods start from the front document and fall back to the session workspace.
 */
#include "session/SessionParts.h"

#include <cstdio>

#include <sys/utsname.h>

#include "HostRuntime.h"
#include "IDocument.h"
#include "IK2ServiceProvider.h"
#include "ImplementationRegistration.h"
#include "InterfacePtr.h"
#include "commands/CommandEngine.h"
#include "database/Database.h"
#include "objects/IDText.h"
#include "objects/ObjectModel.h"
#include "plugins/PlugInManager.h"
#include "services/ServiceRegistry.h"
#include "session/DocumentManager.h"

namespace Host
{
namespace
{
// Dereferenced without a check, so a runtime must be current before the methods that use this are
// called.
Runtime& Current()
{
    return *Runtime::Current();
}

// The open check comes before the downcast, so callers get null for a database that is not open
// and can answer 0 or an empty name.
Database* AsDatabase(IDataBase* database)
{
    return Database::IsOpen(database) ? static_cast<Database*>(database) : nullptr;
}

// Passes a missing boss on as a missing provider, so lookups can be handed over unchecked. A
// provider found carries a reference for the caller.
IK2ServiceProvider* QueryProvider(Boss* boss)
{
    return boss ? static_cast<IK2ServiceProvider*>(boss->QueryInterface(IID_IK2SERVICEPROVIDER)) : nullptr;
}
} // namespace

// Walks the linked list and registers each node on its own: a refused node is reported and the
// walk goes on. Of three nodes with the second refused, the result is 2 and one report is made.
int32 ObjectModelRegistrationImpl::RegisterImplementations(PluginID plugin,
                                                           const ImplementationRegistration* list)
{
    int32 taken = 0;
    int32 guard = 0;
    // The guard stops the walk after 100000 nodes, so a list that loops back on itself still ends.
    for (const ImplementationRegistration* node = list; node && guard < 100000; node = node->next, ++guard)
    {
        // Fresh for each node, so a report can't carry the text of an earlier failure.
        std::string problem;
        if (Current().Objects().RegisterImplementation(plugin, node, &problem))
            ++taken;
        else
            Current().Report("plug-in " + IDText(plugin.Get()) + ": " + problem);
    }
    return taken;
}

int32 ObjectModelRegistrationImpl::CountRegistrations(PluginID plugin) const
{
    return Current().Objects().CountImplementations(plugin);
}

int32 ObjectModelRegistrationImpl::CountPersistentRegistrations(PluginID plugin) const
{
    return Current().Objects().CountPersistentImplementations(plugin);
}

int32 PlugInListImpl::CountPlugIns() const
{
    return static_cast<int32>(Current().PlugIns().LoadedIDs().size());
}

// Indexes count from 0 over the loaded plug-ins: with three loaded, 0 to 2 are valid, while -1 and
// 3 give kInvalidPlugin.
PluginID PlugInListImpl::GetNthPlugInID(int32 index) const
{
    const std::vector<PluginID> ids = Current().PlugIns().LoadedIDs();
    return index >= 0 && index < static_cast<int32>(ids.size()) ? ids[static_cast<size_t>(index)]
                                                                : kInvalidPlugin;
}

// Returns a pointer into the plug-in's record, not a copy, so the caller must not free it. A
// record that exists but is not in use counts as unknown.
const PMString* PlugInListImpl::GetPluginVersionString(PluginID plugin) const
{
    const PlugInRecord* record = Current().PlugIns().Find(plugin);
    return record && record->IsInUse() ? &record->version : nil;
}

const PMString* PlugInListImpl::GetPluginName(PluginID plugin) const
{
    const PlugInRecord* record = Current().PlugIns().Find(plugin);
    return record && record->IsInUse() ? &record->name : nil;
}

bool16 PlugInListImpl::IsPlugInLoaded(PluginID plugin) const
{
    const PlugInRecord* record = Current().PlugIns().Find(plugin);
    return record && record->IsInUse() ? kTrue : kFalse;
}

IK2ServiceProvider* ServiceRegistryImpl::QueryServiceProviderByClassID(ServiceID service,
                                                                       ClassID providerClass) const
{
    return QueryProvider(Current().Services().Find(service, providerClass));
}

// Returns the first provider that calls itself the default, or else the first registered one. With
// A and B registered and only B claiming it, B is returned; if neither does, A is.
IK2ServiceProvider* ServiceRegistryImpl::QueryDefaultServiceProvider(ServiceID service) const
{
    ServiceRegistry& services = Current().Services();
    const int32 count = services.Count(service);
    for (int32 i = 0; i < count; ++i)
    {
        // The smart pointer releases each provider that is passed over; forget() gives up the
        // reference of the chosen one to the caller.
        InterfacePtr<IK2ServiceProvider> provider(QueryProvider(services.Nth(service, i)));
        if (provider && provider->IsDefaultServiceProvider())
            return provider.forget();
    }
    // The count test keeps Nth from being asked for entry 0 of a service without providers.
    return count > 0 ? QueryProvider(services.Nth(service, 0)) : nil;
}

int32 ServiceRegistryImpl::GetServiceProviderCount(ServiceID service) const
{
    return Current().Services().Count(service);
}

IK2ServiceProvider* ServiceRegistryImpl::QueryNthServiceProvider(ServiceID service, int32 index) const
{
    return QueryProvider(Current().Services().Nth(service, index));
}

ClassID ServiceRegistryImpl::GetNthServiceProviderID(ServiceID service, int32 index) const
{
    const Boss* boss = Current().Services().Nth(service, index);
    return boss ? boss->GetClass() : kInvalidClass;
}

// Reads the first two numbers of the kernel release, so "5.15.0" gives 5 and 15. If uname fails or
// a number can't be parsed, that field keeps its initial 0.
SystemInfoImpl::SystemInfoImpl(IPMUnknown* boss) : CPMUnknown<ISystemInfo>(boss)
{
    struct utsname name;
    if (::uname(&name) == 0)
        std::sscanf(name.release, "%d.%d", &fMajor, &fMinor);
}

// Replaces the whole word rather than adding bits; to change one flag, read GetFlags first and
// combine. The word lives in the runtime, so it is not tied to this object.
void SessionFlagsImpl::SetFlags(uint32 flags)
{
    Current().SessionFlagWord() = flags;
}

uint32 SessionFlagsImpl::GetFlags() const
{
    return Current().SessionFlagWord();
}

ErrorCode CommandProcessorImpl::ProcessCommand(ICommand* command)
{
    return Current().Commands().ProcessCommand(command);
}

ErrorCode CommandProcessorImpl::ScheduleCommand(ICommand* command, int32 priority)
{
    return Current().Commands().ScheduleCommand(command, priority);
}

void CommandProcessorImpl::ProcessScheduledCmds(int32 lowestPriority)
{
    Current().Commands().ProcessScheduledCmds(lowestPriority);
}

ICommandSequence* CommandProcessorImpl::BeginCommandSequence()
{
    return Current().Commands().BeginSequence(false);
}

ErrorCode CommandProcessorImpl::EndCommandSequence(ICommandSequence* sequence)
{
    return Current().Commands().EndSequence(sequence);
}

IAbortableCmdSeq* CommandProcessorImpl::BeginAbortableCmdSeq()
{
    // The downcast relies on the argument true, which asks the engine for an abortable sequence;
    // the two must be changed together.
    return static_cast<IAbortableCmdSeq*>(Current().Commands().BeginSequence(true));
}

void CommandProcessorImpl::AbortCommandSequence(IAbortableCmdSeq* sequence)
{
    Current().Commands().AbortSequence(sequence);
}

int32 CommandProcessorImpl::CountScheduledCommands() const
{
    return Current().Commands().CountScheduled();
}

bool16 CommandProcessorImpl::CanUndo(IDataBase* database) const
{
    return Current().Commands().CanUndo(database) ? kTrue : kFalse;
}

ErrorCode CommandProcessorImpl::Undo(IDataBase* database)
{
    return Current().Commands().Undo(database);
}

bool16 CommandProcessorImpl::CanRedo(IDataBase* database) const
{
    return Current().Commands().CanRedo(database) ? kTrue : kFalse;
}

ErrorCode CommandProcessorImpl::Redo(IDataBase* database)
{
    return Current().Commands().Redo(database);
}

int32 CommandProcessorImpl::GetCommandNesting() const
{
    return Current().Commands().Nesting();
}

void CommandProcessorImpl::AddInterceptor(ICommandInterceptor* interceptor)
{
    Current().Commands().AddInterceptor(interceptor);
}

void CommandProcessorImpl::RemoveInterceptor(ICommandInterceptor* interceptor)
{
    Current().Commands().RemoveInterceptor(interceptor);
}

int32 CommandProcessorImpl::CountUndoSteps(IDataBase* database) const
{
    Database* db = AsDatabase(database);
    return db ? static_cast<int32>(db->History().done.size()) : 0;
}

// The index counts from the start of the done list: with two steps, 0 and 1 are valid. An index
// outside the list, or a database that is not open, gives an empty string.
PMString CommandProcessorImpl::GetUndoStepName(IDataBase* database, int32 index) const
{
    Database* db = AsDatabase(database);
    if (!db || index < 0 || index >= static_cast<int32>(db->History().done.size()))
        return PMString();
    return db->History().done[static_cast<size_t>(index)].name;
}

int32 CommandProcessorImpl::CountRedoSteps(IDataBase* database) const
{
    Database* db = AsDatabase(database);
    return db ? static_cast<int32>(db->History().undone.size()) : 0;
}

// Goes from the front database to its root boss and takes the document interface from there. A
// missing step on the way gives nil.
IDocument* ActiveContextImpl::GetContextDocument() const
{
    Database* front = Current().Documents().Front();
    if (!front)
        return nil;
    Boss* root = front->FindBoss(front->GetRootUID());
    const Boss::Instance* instance = root ? root->Materialize(IID_IDOCUMENT) : nullptr;
    return instance ? static_cast<IDocument*>(instance->object) : nil;
}

// The session workspace is used when there is no front document, and also when the front database
// yields no document interface.
UIDRef ActiveContextImpl::GetContextWorkspace() const
{
    if (IDocument* document = GetContextDocument())
        return document->GetDocWorkSpace();
    Database* workspace = Current().Workspace();
    return workspace ? UIDRef(workspace, workspace->GetRootUID()) : UIDRef();
}

// Depends only on whether a front document exists; its root is not examined.
IDataBase* ActiveContextImpl::GetContextDataBase() const
{
    Database* front = Current().Documents().Front();
    return front ? static_cast<IDataBase*>(front) : Current().Workspace();
}
} // namespace Host
