/*
 * Shows a call's state as a text with moving dots on the host's progress bar and reports the bar's
 * cancel. SetState shows a new state at once and restarts the clock; IsCancelled, asked repeatedly
 * during the wait, also refreshes the dots. The bars are taken in the constructor and given back
 * in the destructor, and without them no text is shown and no cancel is reported.
 */
#include "bridge/RLRPCProgressRelay.h"

#include "bridge/RLHostProgressBars.h"
#include "platform/Clock.h"

void AppendProgressDots(PMString& text, uint64 elapsed, uint64 period)
{
    if (text.IsEmpty())
        return;
    const RLHostProgressBars* host = RiloInternal::GetHostProgressBars();
    if (host && host->Translate)
        host->Translate(text);
    // The unsigned subtraction may wrap, which does no harm because 2^32 is a multiple of 4. With
    // a period of 500, elapsed times of 0, 500, 1000 and 1500 give 2, 3, 0 and 1 dots. A zero
    // period counts as 1 to avoid dividing by zero.
    const uint32 dots = (static_cast<uint32>(elapsed / (period ? period : 1)) - 2u) % 4u;
    for (uint32 i = 0; i < dots; ++i)
        text.AppendW('.');
}

RLRPCProgressRelay::RLRPCProgressRelay()
{
    const RLHostProgressBars* host = RiloInternal::GetHostProgressBars();
    if (host && host->AcquireWhenShown)
        fProgressBars = host->AcquireWhenShown();
    fStartTick = Platform::GetTickCount64();
    fNextRefreshTick = fStartTick + kRefreshPeriod;
}

RLRPCProgressRelay::~RLRPCProgressRelay()
{
    const RLHostProgressBars* host = RiloInternal::GetHostProgressBars();
    if (fProgressBars && host && host->Release)
        host->Release(fProgressBars);
}

void RLRPCProgressRelay::ShowState(uint64 elapsed)
{
    const RLHostProgressBars* host = RiloInternal::GetHostProgressBars();
    if (!fProgressBars || !host)
        return;
    PMString text;
    GetStateText(fLastState, text);
    AppendProgressDots(text, elapsed, kRefreshPeriod);
    if (host->SetText)
        host->SetText(fProgressBars, text);
}

void RLRPCProgressRelay::SetState(uint32 state)
{
    const uint64 now = Platform::GetTickCount64();
    // Being told the same state again leaves the clock alone, so the dots keep their rhythm. The
    // last state starts as idle, so a first idle shows no text.
    if (state != fLastState)
    {
        fStartTick = now;
        fNextRefreshTick = now + kRefreshPeriod;
        fLastState = state;
        // A new state shows at once, with two dots.
        ShowState(0);
    }
    const RLHostProgressBars* host = RiloInternal::GetHostProgressBars();
    if (fProgressBars && host && host->Nudge)
        host->Nudge(fProgressBars);
}

bool RLRPCProgressRelay::IsCancelled()
{
    const uint64 now = Platform::GetTickCount64();
    if (now >= fNextRefreshTick)
    {
        ShowState(now - fStartTick);
        // Counted from now rather than from the missed tick, so a late call makes one refresh and
        // not a burst to catch up.
        fNextRefreshTick = now + kRefreshPeriod;
    }
    const RLHostProgressBars* host = RiloInternal::GetHostProgressBars();
    if (!fProgressBars || !host)
        return false;
    // Comes before the question below, because the nudge lets the host take its events, a click on
    // cancel among them.
    if (host->Nudge)
        host->Nudge(fProgressBars);
    if (host->WasCancelled && host->WasCancelled(fProgressBars))
    {
        // Code and message are in place before the answer is true, since the caller reads them as
        // the outcome. Without GetErrorString the message stays empty.
        code = kRemoteServiceCancelledError;
        message.Clear();
        if (host->GetErrorString)
            host->GetErrorString(kRemoteServiceCancelledError, message);
        return true;
    }
    return false;
}
