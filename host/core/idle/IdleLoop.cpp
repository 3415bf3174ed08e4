/*
 * Runs idle tasks, session callbacks, scheduled commands and lazy notifications in passes on the
 * host clock. Each installed task has one entry holding one reference and a due tick; a pass runs
 * the tasks that are due and turns each answer into the next tick. RunFor repeats passes and moves
 * the clock to the earliest due tick in between.
 */
#include "idle/IdleLoop.h"

#include <algorithm>
#include <climits>

#include "ErrorUtils.h"
#include "HostRuntime.h"
#include "commands/CommandEngine.h"
#include "notify/LazyNotifications.h"
#include "platform/Clock.h"

namespace Host
{
IdleLoop::~IdleLoop()
{
    Clear();
}

void IdleLoop::Install(IIdleTask* task, uint32 firstDelayMilliseconds)
{
    if (!task)
        return;
    const uint64 due = Platform::GetTickCount64() + firstDelayMilliseconds;
    // Installing a task again only moves its due tick, so one Uninstall is enough to drop its
    // single reference.
    for (Entry& entry : fTasks)
        if (entry.task == task)
        {
            entry.due = due;
            return;
        }
    task->AddRef();
    fTasks.push_back(Entry{task, due});
}

void IdleLoop::Uninstall(IIdleTask* task)
{
    for (auto it = fTasks.begin(); it != fTasks.end(); ++it)
        if (it->task == task)
        {
            // The entry goes before the reference, because Release may destroy the task.
            fTasks.erase(it);
            task->Release();
            return;
        }
}

bool IdleLoop::IsInstalled(const IIdleTask* task) const
{
    return std::any_of(fTasks.begin(), fTasks.end(), [task](const Entry& e) { return e.task == task; });
}

void IdleLoop::Clear()
{
    std::vector<Entry> tasks;
    // The list is emptied first, so a Release that leads back into Uninstall cannot disturb this
    // loop.
    tasks.swap(fTasks);
    for (const Entry& entry : tasks)
        entry.task->Release();
    fCallbacks.Clear();
}

int32 IdleLoop::RunPass(uint32 flags)
{
    ErrorUtils::PMClearGlobalError();
    const uint64 now = Platform::GetTickCount64();
    IdleTimer timer(now + kPassMilliseconds);
    std::vector<IIdleTask*> due;
    // Due tasks are gathered beforehand because RunTask may install or uninstall tasks and so
    // invalidate iterators into fTasks.
    for (const Entry& entry : fTasks)
        if (entry.due <= now)
            due.push_back(entry.task);
    int32 ran = 0;
    for (IIdleTask* task : due)
    {
        // An earlier task may have uninstalled this one, leaving a dangling pointer; IsInstalled
        // only compares it.
        if (!IsInstalled(task))
            continue;
        // Keeps the task alive if it uninstalls itself while running.
        task->AddRef();
        const uint32 answer = task->RunTask(flags, &timer);
        ++ran;
        const uint64 after = Platform::GetTickCount64();
        for (Entry& entry : fTasks)
        {
            if (entry.task != task)
                continue;
            // Other answers are a delay counted from the end of the run: finished at tick 1000, an
            // answer of 200 gives 1200, while kOnFlagChange gives 1010. A task that uninstalled
            // itself has no entry left, and its answer is dropped.
            if (answer == IIdleTask::kOnFlagChange)
                entry.due = after + kRetryMilliseconds;
            else if (answer == IIdleTask::kRunAgainNow)
                entry.due = after;
            else if (answer == IIdleTask::kEndOfTime)
                entry.due = UINT64_MAX;
            else
                entry.due = after + answer;
        }
        task->Release();
        ErrorUtils::PMClearGlobalError();
    }
    fCallbacks.CallAll(Platform::GetTickCount64());
    ErrorUtils::PMClearGlobalError();
    fRuntime.Commands().ProcessScheduledCmds(ICommand::kLowestPriority);
    fRuntime.Lazy().DeliverAll();
    return ran;
}

uint64 IdleLoop::NextDue() const
{
    uint64 next = fCallbacks.NextTimerPass();
    for (const Entry& entry : fTasks)
        next = std::min(next, entry.due);
    return next;
}

std::vector<IdleLoop::TaskState> IdleLoop::Tasks() const
{
    std::vector<TaskState> states;
    for (const Entry& entry : fTasks)
    {
        const char* name = entry.task->GetTaskName();
        states.push_back(TaskState{name ? name : "", entry.due});
    }
    return states;
}

void IdleLoop::MoveClockTo(uint64 tick)
{
    const uint64 now = Platform::GetTickCount64();
    if (tick <= now)
        return;
    // A real clock is waited for at most a second at a time; RunFor then makes another pass and
    // comes back for the rest.
    if (Platform::IsClockDriven())
        Platform::AdvanceClock(tick - now);
    else
        Platform::SleepMilliseconds(static_cast<uint32>(std::min<uint64>(tick - now, 1000)));
}

void IdleLoop::RunFor(uint64 milliseconds, uint32 flags)
{
    const uint64 end = Platform::GetTickCount64() + milliseconds;
    int32 passesAtOneInstant = 0;
    uint64 lastInstant = 0;
    for (;;)
    {
        const uint64 now = Platform::GetTickCount64();
        // Counts repeats at an unchanged tick. Without the one-tick push after 64 of them, a task
        // answering kRunAgainNow would hold a driven clock still and RunFor would not end.
        passesAtOneInstant = now == lastInstant ? passesAtOneInstant + 1 : 0;
        lastInstant = now;
        RunPass(flags);
        if (Platform::GetTickCount64() >= end)
            break;
        uint64 next = std::min(NextDue(), end);
        // Tasks that ask to run again at once still let time pass now and then.
        if (next <= Platform::GetTickCount64() && passesAtOneInstant >= 64)
            next = Platform::GetTickCount64() + 1;
        MoveClockTo(next);
    }
}
} // namespace Host

uint32 IdleTimer::operator()() const
{
    const uint64 now = Platform::GetTickCount64();
    // The comparison comes first because the unsigned difference would wrap once the pass has
    // ended.
    return now >= fPassEnd ? 0 : static_cast<uint32>(std::min<uint64>(fPassEnd - now, UINT32_MAX));
}
