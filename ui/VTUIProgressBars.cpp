/*
 * Shows progress and reports cancelling while a remote call blocks. The relay borrows a bar
 * already on screen, whereas the task bar owns one and also enforces a time limit. The running
 * call reports through SetState and polls IsCancelled, and that polling is what redraws the task
 * bar, pumps messages and notices the deadline. The log-in bar only narrows the states and fixes
 * the limit.
 */
#include "ui/VTUIProgressBars.h"

#include "IApplication.h"
#include "IProgressBarManager.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "bridge/RLRPCProgressRelay.h"
#include "platform/Clock.h"
#include "ui/VTUIWindowHelpers.h"
#include "ui/VeltroUIID.h"

void StateTextKey(uint32 state, PMString& text)
{
    if (state <= kRemoteServiceStateSending)
        text.SetKey(kVTUISendingStateKey);
    else if (state == kRemoteServiceStateWaiting)
        text.SetKey(kVTUIWaitingStateKey);
    else if (state == kRemoteServiceStateReceiving)
        text.SetKey(kVTUIReceivingStateKey);
}

// ---- Relay ------------------------------------------------------------------------------------

VTUIRemoteServiceProgressRelay::VTUIRemoteServiceProgressRelay()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
    InterfacePtr<IProgressBarManager> manager(application, IID_IPROGRESSBARMANAGER);
    // Bars are counted once, here. forget() passes the reference to fManager, which the destructor
    // releases; without a bar fManager stays nil and the other methods do nothing.
    if (manager && manager->CountBars() > 0)
        fManager = manager.forget();
}

VTUIRemoteServiceProgressRelay::~VTUIRemoteServiceProgressRelay()
{
    if (fManager)
        fManager->Release();
}

// Writes the current position back unchanged, which touches the bar without moving it. Callers
// must have checked fManager.
void VTUIRemoteServiceProgressRelay::Refresh()
{
    fManager->SetPosition(fManager->GetPosition(0, -1), 0, -1);
}

void VTUIRemoteServiceProgressRelay::SetState(uint32)
{
    if (fManager)
        Refresh();
}

bool VTUIRemoteServiceProgressRelay::IsCancelled()
{
    if (!fManager)
        return false;
    Refresh();
    return fManager->WasCancelled(kTrue) != 0;
}

// ---- The host's range bar -----------------------------------------------------------------------

void IDRangeProgressBar::SetStatusText(const PMString& text)
{
    if (fBarManager)
        fBarManager->SetStatusText(text, kTrue, fBarID);
}

void IDRangeProgressBar::SetTaskText(const PMString& text)
{
    if (fBarManager)
        fBarManager->SetText(text, kTrue, fBarID);
}

void IDRangeProgressBar::CancelBar()
{
    if (fBarManager)
        fBarManager->CancelBar(fBarID);
}

// ---- Task bar -----------------------------------------------------------------------------------

VTUIRemoteServiceTaskProgressBar::VTUIRemoteServiceTaskProgressBar(const PMString& title, int32 steps,
                                                                   bool cancellable, uint64 timeLimit)
    : fBar(std::make_unique<IDRangeProgressBar>(title, 0, 100, cancellable ? kTrue : kFalse, kTrue, nil, 0)),
      fTimeLimit(timeLimit), fSteps(steps > 0 ? steps : 1)
{
    // Equal values make the first poll before the deadline draw at once instead of after a refresh
    // period.
    fStartTick = fNextRefresh = Platform::GetTickCount64();
}

VTUIRemoteServiceTaskProgressBar::~VTUIRemoteServiceTaskProgressBar() = default;

void VTUIRemoteServiceTaskProgressBar::SetState(uint32 state)
{
    // States 0 and 1 become 2. Since fLastState starts at 0, the first call counts as a change
    // whatever the state.
    const uint32 shown = state < kRemoteServiceStateWaiting ? kRemoteServiceStateSending : state;
    if (shown == fLastState)
        return;
    fLastState = shown;
    // The clock restarts with each newly shown state, so the limit applies to each state and not
    // to the whole call.
    fStartTick = fNextRefresh = Platform::GetTickCount64();
    UpdateProgress(0);
}

void VTUIRemoteServiceTaskProgressBar::UpdateProgress(uint64 elapsed)
{
    // Integer percent of the limit, later divided by the steps: 165000 of 330000 ms gives 50,
    // which is 50 on the bar for one step and 12 for four. The test avoids dividing by a zero
    // limit.
    const uint64 timeShare = fTimeLimit ? elapsed * 100 / fTimeLimit : 0;
    const int32 position =
        static_cast<int32>(timeShare / static_cast<uint64>(fSteps)) + fStepsDone * 100 / fSteps;
    fBar->SetPosition(position);
    PMString text;
    StateTextKey(fLastState, text);
    AppendProgressDots(text, elapsed, kRefreshPeriod);
    fBar->SetTaskText(text);
}

// The deadline is looked at first, then messages are pumped, then the user's cancel is read. Long
// gaps between polls therefore freeze the bar and delay both outcomes.
bool VTUIRemoteServiceTaskProgressBar::IsCancelled()
{
    const uint64 now = Platform::GetTickCount64();
    const uint64 deadline = fStartTick + fTimeLimit;
    bool cancelled = false;
    if (now < deadline)
    {
        if (now >= fNextRefresh)
        {
            UpdateProgress(now - fStartTick);
            // Counted from now and not from the previous due time, so a late poll causes one
            // redraw, not several in a row.
            fNextRefresh = now + kRefreshPeriod;
        }
    }
    else
    {
        SetTimedOut();
        fBar->CancelBar();
        cancelled = fBar->WasCancelled(kFalse);
    }
    // Lets a click on the cancel button be handled before the bar is asked about it below.
    PumpMessagesFor(0, false, nil);
    // A cancel already seen in the time-out branch skips this, so the time-out code is not
    // replaced by the user-cancel code.
    if (!cancelled)
    {
        cancelled = fBar->WasCancelled(kFalse);
        if (cancelled)
            SetCancelled();
    }
    return cancelled;
}

void VTUIRemoteServiceTaskProgressBar::SetTimedOut()
{
    code = kVTUITimedOutStatus;
    message.Clear();
}

void VTUIRemoteServiceTaskProgressBar::SetCancelled()
{
    code = kVTUICancelledStatus;
    message.Clear();
    fBar->SetTaskText(PMString(kVTUICancelledStateKey, PMString::kTranslateDuringCall));
}

// ---- Log-in bar ---------------------------------------------------------------------------------

VTUIRemoteServiceLoginProgressBar::VTUIRemoteServiceLoginProgressBar(const PMString& title)
    : VTUIRemoteServiceTaskProgressBar(title, 1, true, kVTUILoginTimeLimit)
{
    Bar()->SetStatusText(PMString(kVTUILoginStatusKey, PMString::kDontTranslateDuringCall));
    // Gives the new bar and its status text a chance to be drawn before the log-in call blocks.
    PumpMessagesFor(0, false, nil);
}

void VTUIRemoteServiceLoginProgressBar::SetState(uint32 state)
{
    // States 0 to 3 all pass on as waiting. A change from sending to waiting is then no change for
    // the base class and does not restart the time limit.
    VTUIRemoteServiceTaskProgressBar::SetState(state < kRemoteServiceStateReceiving ? kRemoteServiceStateWaiting
                                                                                     : state);
}
