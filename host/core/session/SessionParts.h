/*
 * Declares small adapters, one per session interface, that sit on a boss and pass calls to the
 * current runtime. The work and nearly all the state stay in the runtime's managers, so instances
 * can be made without set-up of their own. Only the system information is kept in fields, read
 * once at construction.
 */
#pragma once
#include "CPMUnknown.h"
#include "IActiveContext.h"
#include "ICommandProcessor.h"
#include "IK2ServiceRegistry.h"
#include "IObjectModelRegistration.h"
#include "IPlugInList.h"
#include "ISessionFlags.h"
#include "ISystemInfo.h"

// The host's implementations on the session boss besides ISession itself.
namespace Host
{
// Takes plug-in implementations into the object model and counts them by plug-in. The result of a
// registration is the number accepted, which can be lower than the length of the list.
class ObjectModelRegistrationImpl final : public CPMUnknown<IObjectModelRegistration>
{
public:
    explicit ObjectModelRegistrationImpl(IPMUnknown* boss) : CPMUnknown<IObjectModelRegistration>(boss) {}
    int32 RegisterImplementations(PluginID plugin, const ImplementationRegistration* list) override;
    int32 CountRegistrations(PluginID plugin) const override;
    int32 CountPersistentRegistrations(PluginID plugin) const override;
};

// Counts and indexes cover loaded plug-ins only, and the position of an ID is valid only while
// that set stays the same.
class PlugInListImpl final : public CPMUnknown<IPlugInList>
{
public:
    explicit PlugInListImpl(IPMUnknown* boss) : CPMUnknown<IPlugInList>(boss) {}
    int32 CountPlugIns() const override;
    PluginID GetNthPlugInID(int32 index) const override;
    const PMString* GetPluginVersionString(PluginID plugin) const override;
    const PMString* GetPluginName(PluginID plugin) const override;
    bool16 IsPlugInLoaded(PluginID plugin) const override;
};

// Methods starting with Query return a provider holding a reference that the caller must release,
// or null when there is none; the ID and count methods create no such duty.
class ServiceRegistryImpl final : public CPMUnknown<IK2ServiceRegistry>
{
public:
    explicit ServiceRegistryImpl(IPMUnknown* boss) : CPMUnknown<IK2ServiceRegistry>(boss) {}
    IK2ServiceProvider* QueryServiceProviderByClassID(ServiceID service,
                                                      ClassID providerClass) const override;
    IK2ServiceProvider* QueryDefaultServiceProvider(ServiceID service) const override;
    int32 GetServiceProviderCount(ServiceID service) const override;
    IK2ServiceProvider* QueryNthServiceProvider(ServiceID service, int32 index) const override;
    ClassID GetNthServiceProviderID(ServiceID service, int32 index) const override;
};

class SystemInfoImpl final : public CPMUnknown<ISystemInfo>
{
public:
    explicit SystemInfoImpl(IPMUnknown* boss);
    int32 GetOSMajorVersion() const override { return fMajor; }
    int32 GetOSMinorVersion() const override { return fMinor; }

private:
    // Zero stands for a number that could not be read.
    int32 fMajor = 0;
    int32 fMinor = 0;
};

class SessionFlagsImpl final : public CPMUnknown<ISessionFlags>
{
public:
    explicit SessionFlagsImpl(IPMUnknown* boss) : CPMUnknown<ISessionFlags>(boss) {}
    void SetFlags(uint32 flags) override;
    uint32 GetFlags() const override;
};

// Stateless front of the runtime's command engine: sequences, scheduled commands and interceptors
// are held there, so two instances on the same runtime see the same queue and nesting.
class CommandProcessorImpl final : public CPMUnknown<ICommandProcessor>
{
public:
    explicit CommandProcessorImpl(IPMUnknown* boss) : CPMUnknown<ICommandProcessor>(boss) {}
    ErrorCode ProcessCommand(ICommand* command) override;
    ErrorCode ScheduleCommand(ICommand* command, int32 priority) override;
    void ProcessScheduledCmds(int32 lowestPriority) override;
    // A sequence begun here is passed back to EndCommandSequence, which returns the outcome as an
    // error code.
    ICommandSequence* BeginCommandSequence() override;
    ErrorCode EndCommandSequence(ICommandSequence* sequence) override;
    IAbortableCmdSeq* BeginAbortableCmdSeq() override;
    void AbortCommandSequence(IAbortableCmdSeq* sequence) override;
    int32 CountScheduledCommands() const override;
    bool16 CanUndo(IDataBase* database) const override;
    ErrorCode Undo(IDataBase* database) override;
    bool16 CanRedo(IDataBase* database) const override;
    ErrorCode Redo(IDataBase* database) override;
    int32 GetCommandNesting() const override;
    void AddInterceptor(ICommandInterceptor* interceptor) override;
    void RemoveInterceptor(ICommandInterceptor* interceptor) override;
    // Undo and redo steps are counted per database, and 0 is also the answer for one that is not
    // open.
    int32 CountUndoSteps(IDataBase* database) const override;
    PMString GetUndoStepName(IDataBase* database, int32 index) const override;
    int32 CountRedoSteps(IDataBase* database) const override;
};

// Defines the context as the front document, worked out anew at each call, so bringing another
// document to the front changes the answers at once.
class ActiveContextImpl final : public CPMUnknown<IActiveContext>
{
public:
    explicit ActiveContextImpl(IPMUnknown* boss) : CPMUnknown<IActiveContext>(boss) {}
    IDocument* GetContextDocument() const override;
    UIDRef GetContextWorkspace() const override;
    IDataBase* GetContextDataBase() const override;
};
} // namespace Host
