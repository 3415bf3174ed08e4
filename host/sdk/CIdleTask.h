#pragma once
#include "CPMUnknown.h"
#include "IIdleTask.h"

// Base of idle tasks: installing and uninstalling with the session's idle loop.
class HOST_API CIdleTask : public CPMUnknown<IIdleTask>
{
public:
    explicit CIdleTask(IPMUnknown* boss);
    virtual ~CIdleTask();

    uint32 RunTask(uint32 appFlags, IdleTimer* timeCheck) override = 0;
    void InstallTask(uint32 firstDelayMilliseconds) override;
    void UninstallTask() override;
    const char* GetTaskName() override { return "CIdleTask"; }
    bool16 IsInstalled() const override;
};
