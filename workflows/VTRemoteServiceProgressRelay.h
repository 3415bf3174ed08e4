#pragma once
#include "bridge/RLRPCProgressRelay.h"

// The core's relay of a back-end call's state to the progress bar on screen: the core's own
// texts for sending, waiting and receiving.
class VTRemoteServiceProgressRelay final : public RLRPCProgressRelay
{
public:
    // States up to 2 show "1399STS", 3 "1399WTS", 4 "1399RTS"; any other leaves the text as given.
    void GetStateText(uint32 state, PMString& text) override;
};
