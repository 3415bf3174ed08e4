/*
 * Keeps pairs of callback and context and calls them in the order registered, once per idle pass,
 * with a number telling a timer pass from an ordinary one. The session interface reaches the list
 * through the current runtime's idle loop and refuses when there is no runtime.
 */
#include "idle/SessionCallbacks.h"

#include <algorithm>
#include <climits>

#include "HostRuntime.h"
#include "idle/IdleLoop.h"
#include "platform/Clock.h"

namespace Host
{
bool SessionCallbackList::IsRegistered(ISessionCallbacks::Callback callback, void* context) const
{
    return std::any_of(fEntries.begin(), fEntries.end(),
                       [&](const Entry& e) { return e.callback == callback && e.context == context; });
}

bool SessionCallbackList::Register(ISessionCallbacks::Callback callback, void* context)
{
    if (!callback)
        return false;
    // A pair already present counts as success but is not added twice, so it is called once per
    // pass.
    if (IsRegistered(callback, context))
        return true;
    // The first callback starts the interval afresh; a tick left from before the list was emptied
    // could make the next pass a timer pass at once.
    if (fEntries.empty())
        fNextTimerPass = Platform::GetTickCount64() + ISessionCallbacks::kTimerPassMilliseconds;
    fEntries.push_back(Entry{callback, context});
    return true;
}

void SessionCallbackList::Unregister(ISessionCallbacks::Callback callback, void* context)
{
    fEntries.erase(std::remove_if(fEntries.begin(), fEntries.end(),
                                  [&](const Entry& e) { return e.callback == callback && e.context == context; }),
                   fEntries.end());
}

uint64 SessionCallbackList::NextTimerPass() const
{
    return fEntries.empty() ? UINT64_MAX : fNextTimerPass;
}

void SessionCallbackList::CallAll(uint64 now)
{
    if (fEntries.empty())
        return;
    const bool timerPass = now >= fNextTimerPass;
    // Counted from now, not from the missed tick, so late timer passes are not made up.
    if (timerPass)
        fNextTimerPass = now + ISessionCallbacks::kTimerPassMilliseconds;
    const int32 number = timerPass ? ISessionCallbacks::kTimerPass : ISessionCallbacks::kOrdinaryPass;
    // A callback may change the list while it runs.
    const std::vector<Entry> entries = fEntries;
    // Looping over the copy and asking the live list skips callbacks removed during the pass; ones
    // added during it wait for the next.
    for (const Entry& entry : entries)
        if (IsRegistered(entry.callback, entry.context))
            entry.callback(entry.context, number);
}

bool16 SessionCallbacksImpl::RegisterCallback(Callback callback, void* context, int32 kind)
{
    Runtime* runtime = Runtime::Current();
    if (!runtime || kind != kIdleCallback)
        return kFalse;
    return runtime->Idle().Callbacks().Register(callback, context) ? kTrue : kFalse;
}

void SessionCallbacksImpl::UnregisterCallback(Callback callback, void* context)
{
    if (Runtime* runtime = Runtime::Current())
        runtime->Idle().Callbacks().Unregister(callback, context);
}
} // namespace Host
