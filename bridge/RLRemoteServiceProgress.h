#pragma once
#include "bridge/RLRemoteServiceStatus.h"

// The states a back-end call passes through, as a progress object is told them.
enum RLRemoteServiceState : uint32
{
    kRemoteServiceStateIdle = 0,      // reset at the start of a synchronous call
    kRemoteServiceStateStarting = 1,  // the call exists, nothing sent
    kRemoteServiceStateSending = 2,   // the request is being handed over
    kRemoteServiceStateWaiting = 3,   // waiting for the reply
    kRemoteServiceStateReceiving = 4, // the reply is arriving
    kRemoteServiceStateDone = 5,      // finished, cancelling or cancelled
};

// A status that is told the call's state and asked whether the user cancelled. A derived
// class that answers true from IsCancelled has already set the code and message the
// caller is to see.
class RLRemoteServiceProgress : public RLRemoteServiceStatus
{
public:
    ~RLRemoteServiceProgress() override;
    virtual void SetState(uint32 state);
    virtual bool IsCancelled();
};
