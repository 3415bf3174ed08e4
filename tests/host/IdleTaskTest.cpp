/*
 * Drives the host's idle loop by hand on a clock that RunFor and AdvanceClock move, so that due
 * times can be compared exactly. Scripted tasks and callbacks log the host time since their own
 * creation, and the tests compare these logs with the expected schedule. What a task returns from
 * RunTask decides when it runs next, and the tasks of one pass share a time budget. Tasks and logs
 * live on the stack, so each test ends with none of them installed or registered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CIdleTask.h"
#include "ISession.h"
#include "ISessionCallbacks.h"
#include "InterfacePtr.h"
#include "idle/IdleLoop.h"
#include "platform/Clock.h"
#include "support/HostFixture.h"

namespace
{
using IdleTasks = HostFixture;

// Logs each run at host time and answers as told.
class ScriptedTask final : public CIdleTask
{
public:
    explicit ScriptedTask(std::vector<uint32> answers) : CIdleTask(nullptr), fAnswers(std::move(answers)) {}
    uint32 RunTask(uint32 flags, IdleTimer*) override
    {
        // One of these flags is enough to count as busy. The run is logged as -1, which no elapsed
        // time can be.
        if (flags & (kUserInputPending | kProcessingCommands | kModalLoop))
        {
            fRuns.push_back(-1);
            return kOnFlagChange;
        }
        fRuns.push_back(static_cast<int64>(Platform::GetTickCount64() - fOrigin));
        // This run is already in the log, so the first run takes answer 0. Past the end the last
        // answer repeats, which is why the list must not be empty. Busy runs logged as -1 use up a
        // place too.
        const uint32 answer = fRuns.size() <= fAnswers.size() ? fAnswers[fRuns.size() - 1] : fAnswers.back();
        if (answer == 0)
            UninstallTask();
        return answer;
    }
    const char* GetTaskName() override { return "ScriptedTask"; }
    // Taken at construction, so a task's times start from 0 wherever the clock stands.
    uint64 fOrigin = Platform::GetTickCount64();
    std::vector<int64> fRuns;

private:
    std::vector<uint32> fAnswers;
};

TEST_F(IdleTasks, RunOnTheDrivenClockAsTheyAsk)
{
    ScriptedTask task({250, 250, IIdleTask::kRunAgainNow, 1000, 0});
    task.InstallTask(0);
    EXPECT_TRUE(task.IsInstalled());
    fRuntime->Idle().RunFor(3000);
    // Run at 0, then 250 later, then 250 later at 500, again at once at 500, and 1000 later at
    // 1500. The answer 0 ends it there, although RunFor goes on to 3000.
    EXPECT_EQ(task.fRuns, (std::vector<int64>{0, 250, 500, 500, 1500}));
    EXPECT_FALSE(task.IsInstalled()) << "the task uninstalled itself";

    ScriptedTask busy({100});
    busy.InstallTask(50);
    busy.InstallTask(200); // installing again reschedules
    fRuntime->Idle().RunPass(IIdleTask::kIdleNormal);
    EXPECT_TRUE(busy.fRuns.empty());
    Platform::AdvanceClock(200);
    // The task is due now, but the modal flag makes it log -1 and answer kOnFlagChange. A pass
    // after kRetryMilliseconds calls it again, which gives the second entry.
    fRuntime->Idle().RunPass(IIdleTask::kIdleNormal | IIdleTask::kModalLoop);
    EXPECT_EQ(busy.fRuns, (std::vector<int64>{-1}));
    Platform::AdvanceClock(Host::IdleLoop::kRetryMilliseconds);
    fRuntime->Idle().RunPass();
    EXPECT_EQ(busy.fRuns.size(), 2u);
    busy.UninstallTask();
}

// Notes what its timer allows, then takes that long of host time.
class TimedTask final : public CIdleTask
{
public:
    explicit TimedTask(uint64 spend) : CIdleTask(nullptr), fSpend(spend) {}
    uint32 RunTask(uint32, IdleTimer* timer) override
    {
        // Asked before the clock moves, so this is the time left when the task starts.
        fAllowed = (*timer)();
        Platform::AdvanceClock(fSpend);
        return kEndOfTime;
    }
    uint64 fSpend;
    uint32 fAllowed = 0;
};

TEST_F(IdleTasks, TheTasksOfOnePassShareItsTime)
{
    // The first task sees the full budget and spends 30, the second sees 30 less and spends 30,
    // and the third finds 0 and not a wrapped unsigned number. This needs a budget of at least 30
    // and at most 60.
    TimedTask first(30), second(30), third(0);
    for (TimedTask* task : {&first, &second, &third})
        task->InstallTask(0);
    fRuntime->Idle().RunPass();
    EXPECT_EQ(first.fAllowed, Host::IdleLoop::kPassMilliseconds);
    EXPECT_EQ(second.fAllowed, Host::IdleLoop::kPassMilliseconds - 30);
    EXPECT_EQ(third.fAllowed, 0u) << "the pass is over";
    for (TimedTask* task : {&first, &second, &third})
        task->UninstallTask();
}

// Notes each call at host time with its number; may unregister a callback when called.
struct CallbackLog
{
    std::vector<std::pair<int64, int32>> calls;
    uint64 origin = Platform::GetTickCount64();
    ISessionCallbacks* unregisterOnCall = nullptr;
    void* unregisterContext = nullptr;
};

void LogCall(void* context, int32 number)
{
    auto* log = static_cast<CallbackLog*>(context);
    log->calls.emplace_back(static_cast<int64>(Platform::GetTickCount64() - log->origin), number);
    // Comes after the logging, so a callback that removes itself still leaves an entry for that
    // call.
    if (log->unregisterOnCall)
        log->unregisterOnCall->UnregisterCallback(&LogCall, log->unregisterContext);
}

TEST_F(IdleTasks, SessionCallbacksAreCalledOnEveryPassWithTwoOnTheTimerPasses)
{
    InterfacePtr<ISessionCallbacks> callbacks(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(callbacks);
    CallbackLog log;
    EXPECT_FALSE(callbacks->RegisterCallback(&LogCall, &log, 2)) << "only idle callbacks (1) are known";
    EXPECT_FALSE(callbacks->RegisterCallback(nullptr, &log, ISessionCallbacks::kIdleCallback));
    ASSERT_TRUE(callbacks->RegisterCallback(&LogCall, &log, ISessionCallbacks::kIdleCallback));
    ASSERT_TRUE(callbacks->RegisterCallback(&LogCall, &log, ISessionCallbacks::kIdleCallback));

    // Without tasks the loop moves from timer pass to timer pass; registered twice, called once.
    fRuntime->Idle().RunPass();
    fRuntime->Idle().RunFor(25000);
    // RunPass makes the first entry and the start of RunFor the second, both at 0. Timer passes
    // follow at 10000 and 20000 with number 2, and the run ends at 25000 with an ordinary pass,
    // number 1.
    const std::vector<std::pair<int64, int32>> expected = {
        {0, 1}, {0, 1}, {10000, 2}, {20000, 2}, {25000, 1}};
    EXPECT_EQ(log.calls, expected);

    // A callback that unregisters itself is not called again, and the loop stops waking for it.
    log.calls.clear();
    log.unregisterOnCall = callbacks.get();
    log.unregisterContext = &log;
    fRuntime->Idle().RunFor(30000);
    EXPECT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(fRuntime->Idle().NextDue(), UINT64_MAX);
    callbacks->UnregisterCallback(&LogCall, &log); // not registered: nothing happens
}

TEST_F(IdleTasks, ACallbackUnregisteredByAnotherDuringAPassIsNotCalledInIt)
{
    InterfacePtr<ISessionCallbacks> callbacks(GetExecutionContextSession(), UseDefaultIID());
    CallbackLog first, second;
    // The first callback removes the second, not itself. The pass starts with both registered, so
    // the loop has to notice the removal midway.
    first.unregisterOnCall = callbacks.get();
    first.unregisterContext = &second;
    ASSERT_TRUE(callbacks->RegisterCallback(&LogCall, &first, ISessionCallbacks::kIdleCallback));
    ASSERT_TRUE(callbacks->RegisterCallback(&LogCall, &second, ISessionCallbacks::kIdleCallback));
    fRuntime->Idle().RunPass();
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_TRUE(second.calls.empty());
    // Still registered at this point, and its context is a local variable about to go out of
    // scope.
    callbacks->UnregisterCallback(&LogCall, &first);
}
} // namespace
