#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// The session's callback service (310): functions the host calls back from its idle loop, each
// with the context it was registered with and a number that says what kind of pass it is.
//
// Decisions on what the host defines:
// - The only kind of registration is 1 (called from the idle loop); other kinds are refused.
// - The number is 1 on an ordinary idle pass and 2 on a timer pass, which the idle loop makes
//   once every kTimerPassMilliseconds of host time, counted from the registration that found
//   no other callback registered. A callback that wants to drop what it keeps after a while
//   acts on 2.
// - A callback may unregister itself, or others, while it is called; one unregistered during a
//   pass is not called later in that pass. Registering the same function and context again
//   does nothing.
class ISessionCallbacks : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISESSIONCALLBACKS;

    typedef void (*Callback)(void* context, int32 number);
    static constexpr int32 kIdleCallback = 1;
    static constexpr int32 kOrdinaryPass = 1;
    static constexpr int32 kTimerPass = 2;
    static constexpr uint32 kTimerPassMilliseconds = 10000;

    // False for a null function or an unknown kind.
    virtual bool16 RegisterCallback(Callback callback, void* context, int32 kind) = 0; // 3
    // Nothing when it is not registered.
    virtual void UnregisterCallback(Callback callback, void* context) = 0; // 4
};
