#pragma once
#include <string>
#include <vector>

#include "IIdleTask.h"
#include "idle/SessionCallbacks.h"

namespace Host
{
class Runtime;

// The host's idle loop on the one host clock. A pass clears a global error left over from
// the last event, runs every installed task whose time has come, calls the session's callbacks
// (310), then runs the scheduled commands and the lazy notifications.
class IdleLoop
{
public:
    explicit IdleLoop(Runtime& runtime) : fRuntime(runtime) {}
    ~IdleLoop();
    IdleLoop(const IdleLoop&) = delete;
    IdleLoop& operator=(const IdleLoop&) = delete;

    // A task skipped with kOnFlagChange is asked again after this long.
    static constexpr uint32 kRetryMilliseconds = 10;
    // What one pass may take, shared by the tasks it runs.
    static constexpr uint32 kPassMilliseconds = 50;

    void Install(IIdleTask* task, uint32 firstDelayMilliseconds);
    void Uninstall(IIdleTask* task);
    bool IsInstalled(const IIdleTask* task) const;
    // Uninstalls every task and forgets every session callback.
    void Clear();
    SessionCallbackList& Callbacks() { return fCallbacks; }

    // One pass at the clock's present time; the number of tasks run.
    int32 RunPass(uint32 flags = IIdleTask::kIdleNormal);
    // Passes for that many milliseconds of host time: a driven clock is moved from one due
    // time to the next, the real clock is waited for.
    void RunFor(uint64 milliseconds, uint32 flags = IIdleTask::kIdleNormal);

    // The tick at which the next task or timer pass of the callbacks is due; UINT64_MAX when
    // none is.
    uint64 NextDue() const;
    struct TaskState
    {
        std::string name;
        uint64 due;
    };
    std::vector<TaskState> Tasks() const;

private:
    struct Entry
    {
        IIdleTask* task;
        uint64 due;
    };
    void MoveClockTo(uint64 tick);

    Runtime& fRuntime;
    std::vector<Entry> fTasks;
    SessionCallbackList fCallbacks;
};
} // namespace Host
