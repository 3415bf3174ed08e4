/*
 * Passes a task's install, uninstall and installed query on to the idle loop of the current
 * runtime. With no current runtime the first two do nothing and the query answers kFalse.
 */
#include "CIdleTask.h"

#include "HostRuntime.h"
#include "idle/IdleLoop.h"

CIdleTask::CIdleTask(IPMUnknown* boss) : CPMUnknown<IIdleTask>(boss) {}

CIdleTask::~CIdleTask() = default;

void CIdleTask::InstallTask(uint32 firstDelayMilliseconds)
{
    if (Host::Runtime* runtime = Host::Runtime::Current())
        runtime->Idle().Install(this, firstDelayMilliseconds);
}

void CIdleTask::UninstallTask()
{
    if (Host::Runtime* runtime = Host::Runtime::Current())
        runtime->Idle().Uninstall(this);
}

bool16 CIdleTask::IsInstalled() const
{
    Host::Runtime* runtime = Host::Runtime::Current();
    return runtime && runtime->Idle().IsInstalled(this) ? kTrue : kFalse;
}
