#pragma once
#include "bridge/RLRemoteServiceProgress.h"

// Translates the text (a string key) and appends the first ((elapsed / period) - 2) mod 4
// characters of "...", so that dots cycle 2, 3, 0, 1 as time passes. An empty text stays
// empty.
void AppendProgressDots(PMString& text, uint64 elapsed, uint64 period);

// Shows a back-end call's state on the host's active progress bar and passes the bar's
// cancel on. A derived relay supplies the texts of the states.
class RLRPCProgressRelay : public RLRemoteServiceProgress
{
public:
    // Takes the host's bars when at least one is on screen; works without one otherwise.
    RLRPCProgressRelay();
    ~RLRPCProgressRelay() override;
    RLRPCProgressRelay(const RLRPCProgressRelay&) = delete;
    RLRPCProgressRelay& operator=(const RLRPCProgressRelay&) = delete;

    void SetState(uint32 state) override;
    bool IsCancelled() override;
    // The string key shown for a state.
    virtual void GetStateText(uint32 state, PMString& text) = 0;

    static constexpr uint64 kRefreshPeriod = 500;

private:
    void ShowState(uint64 elapsed);

    void* fProgressBars = nullptr;
    uint64 fStartTick = 0;
    uint64 fNextRefreshTick = 0;
    uint32 fLastState = kRemoteServiceStateIdle;
};
