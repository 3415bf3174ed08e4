#pragma once
#include <vector>

#include "CPMUnknown.h"
#include "ISessionCallbacks.h"

namespace Host
{
// The registered callbacks of the session, called by the idle loop (see ISessionCallbacks).
class SessionCallbackList
{
public:
    bool Register(ISessionCallbacks::Callback callback, void* context);
    void Unregister(ISessionCallbacks::Callback callback, void* context);
    bool IsEmpty() const { return fEntries.empty(); }
    void Clear() { fEntries.clear(); }

    // The tick of the next timer pass; UINT64_MAX without callbacks.
    uint64 NextTimerPass() const;
    // Calls every callback with the pass's number: a timer pass when its time has come at now.
    void CallAll(uint64 now);

private:
    struct Entry
    {
        ISessionCallbacks::Callback callback;
        void* context;
    };
    bool IsRegistered(ISessionCallbacks::Callback callback, void* context) const;

    std::vector<Entry> fEntries;
    uint64 fNextTimerPass = 0;
};

// kSessionCallbacksImpl on the session boss: the runtime's list.
class SessionCallbacksImpl final : public CPMUnknown<ISessionCallbacks>
{
public:
    explicit SessionCallbacksImpl(IPMUnknown* boss) : CPMUnknown<ISessionCallbacks>(boss) {}
    bool16 RegisterCallback(Callback callback, void* context, int32 kind) override;
    void UnregisterCallback(Callback callback, void* context) override;
};
} // namespace Host
