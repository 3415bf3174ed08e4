#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// What the idle loop allows a task this pass: the milliseconds left of the pass on the host's
// clock, 0 once it is over (tasks that ran before took their share).
class HOST_API IdleTimer
{
public:
    // The pass ends at that tick of the host clock.
    explicit IdleTimer(uint64 passEnd) : fPassEnd(passEnd) {}
    uint32 operator()() const;

private:
    uint64 fPassEnd;
};

// A task of the host's idle loop, run on the host's one clock.
//
// Decisions on the flags and values the host defines:
// - Idle flags: 0x2 is set on every ordinary idle pass; 0x1 while user input is pending, 0x4
//   while commands are being processed, 0x8 while a modal dialog or modal loop runs. A task
//   told 0x1, 0x4 or 0x8 is expected to answer kOnFlagChange and is asked again next pass.
// - The answer of RunTask: the milliseconds until the next run; kOnFlagChange (-2) skips this
//   turn and asks again at the next pass; kRunAgainNow (0xFFFFFFFD) runs the task again at the
//   next pass without waiting; kEndOfTime never runs it again unless it is installed again. A
//   task that uninstalled itself during RunTask stays uninstalled whatever it answers.
// - Installing an installed task again reschedules it.
class IIdleTask : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IIDLETASK;

    enum IdleFlags : uint32
    {
        kUserInputPending = 0x1,
        kIdleNormal = 0x2,
        kProcessingCommands = 0x4,
        kModalLoop = 0x8,
    };
    static constexpr uint32 kOnFlagChange = 0xFFFFFFFE;
    static constexpr uint32 kRunAgainNow = 0xFFFFFFFD;
    static constexpr uint32 kEndOfTime = 0xFFFFFFFF;

    virtual uint32 RunTask(uint32 appFlags, IdleTimer* timeCheck) = 0; // 3
    virtual void InstallTask(uint32 firstDelayMilliseconds) = 0;       // 4
    virtual void UninstallTask() = 0;                                  // 5
    virtual const char* GetTaskName() = 0;                             // 6
    virtual bool16 IsInstalled() const = 0;                            // 7
};
