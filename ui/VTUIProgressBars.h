#pragma once
#include <memory>

#include "ProgressBars.h"
#include "bridge/RLRemoteServiceProgress.h"

class IProgressBarManager;

// The UI's progress objects for core calls that may reach the back end.

// The string key shown for a call state: up to 2 "13EDSTS", 3 "13EDWTS", 4 "13EDRTS"; any
// other state leaves the text as it is.
void StateTextKey(uint32 state, PMString& text);

// Drives the host's bar already on screen (when there is one) and passes its cancel on. Never
// owns a bar and shows no state.
class VTUIRemoteServiceProgressRelay final : public RLRemoteServiceProgress
{
public:
    VTUIRemoteServiceProgressRelay();
    ~VTUIRemoteServiceProgressRelay() override;
    VTUIRemoteServiceProgressRelay(const VTUIRemoteServiceProgressRelay&) = delete;
    VTUIRemoteServiceProgressRelay& operator=(const VTUIRemoteServiceProgressRelay&) = delete;

    void SetState(uint32 state) override;
    // False without a bar; sets no code.
    bool IsCancelled() override;

private:
    void Refresh();

    IProgressBarManager* fManager = nil;
};

// The host's range bar with the two texts and the cancel that the task bar uses.
class IDRangeProgressBar final : public RangeProgressBar
{
public:
    using RangeProgressBar::RangeProgressBar;
    void SetStatusText(const PMString& text);
    void SetTaskText(const PMString& text);
    void CancelBar();
};

// A bar of its own from 0 to 100 for one call of some steps, timed out after its limit. It
// keeps the host's windows alive while the call blocks, by pumping messages when asked.
class VTUIRemoteServiceTaskProgressBar : public RLRemoteServiceProgress
{
public:
    // A time limit of 0 gives no time share of the position; 0 steps count as 1.
    VTUIRemoteServiceTaskProgressBar(const PMString& title, int32 steps, bool cancellable, uint64 timeLimit);
    ~VTUIRemoteServiceTaskProgressBar() override;
    VTUIRemoteServiceTaskProgressBar(const VTUIRemoteServiceTaskProgressBar&) = delete;
    VTUIRemoteServiceTaskProgressBar& operator=(const VTUIRemoteServiceTaskProgressBar&) = delete;

    // States below 3 show as 2; a state shown already changes nothing.
    void SetState(uint32 state) override;
    // At the time limit: timed out (-4) and the bar cancelled. Else a user's cancel (-3).
    bool IsCancelled() override;
    virtual void UpdateProgress(uint64 elapsed);
    virtual void SetTimedOut();
    virtual void SetCancelled();

    static constexpr uint64 kRefreshPeriod = 500;

protected:
    IDRangeProgressBar* Bar() { return fBar.get(); }

private:
    std::unique_ptr<IDRangeProgressBar> fBar;
    uint64 fStartTick = 0;
    uint64 fNextRefresh = 0;
    uint64 fTimeLimit = 0;
    int32 fSteps = 1;
    int32 fStepsDone = 0;
    uint32 fLastState = 0;
};

constexpr uint64 kVTUILoginTimeLimit = 330000;

// The log-in's bar: one step, cancellable, 5.5 minutes; "13EDLNam" below the bar. Shows
// waiting until the reply arrives.
class VTUIRemoteServiceLoginProgressBar final : public VTUIRemoteServiceTaskProgressBar
{
public:
    explicit VTUIRemoteServiceLoginProgressBar(const PMString& title);
    void SetState(uint32 state) override;
};
