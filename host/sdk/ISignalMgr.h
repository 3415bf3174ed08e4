#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// A signal to the responders of a service: an object (boss) made for one signal, with
// CreateObject, that calls each responder and is released afterwards. Responders register for
// a signal as service providers of that service ID (a provider of several IDs answers each).
class ISignalMgr : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISIGNALMGR;

    // Calls IResponder::Respond of every provider of the signal, in registration order,
    // synchronously. When a responder fails the signal (SetSignalResult with a non-zero code),
    // the later ones are not called and the earlier ones get IResponder::SignalFailed, last
    // first. The flags are 0 (the only kind of signal this host has). Returns the result.
    virtual ErrorCode SignalResponders(ServiceID signal, int32 flags) = 0; // 3
    virtual void SetSignalResult(ErrorCode result) = 0;                    // 4
    virtual ServiceID GetSignal() const = 0;                               // 5
    virtual ErrorCode GetSignalResult() const = 0;                         // 6
};
