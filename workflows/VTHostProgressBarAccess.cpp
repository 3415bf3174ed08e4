/*
 * Fills a table of plain functions through which the bridge reaches the host's progress bars
 * without knowing their type. The bridge sees the manager as an untyped pointer: it comes from
 * AcquireWhenShown, goes into the bar functions and must end in Release.
 */
#include "workflows/VTHostProgressBarAccess.h"

#include "ErrorUtils.h"
#include "IApplication.h"
#include "IProgressBarManager.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "bridge/RLHostProgressBars.h"

namespace
{
IProgressBarManager* Bars(void* bars)
{
    // Valid just for a pointer from AcquireWhenShown, which was an IProgressBarManager before it
    // became untyped.
    return static_cast<IProgressBarManager*>(bars);
}

void* AcquireWhenShown()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
    auto* manager = application ? static_cast<IProgressBarManager*>(
                                      application->QueryInterface(IID_IPROGRESSBARMANAGER))
                                : nil;
    // With a bar on screen the queried reference passes to the caller; otherwise it is given back
    // here and nil returned.
    if (manager && manager->CountBars() > 0)
        return manager;
    if (manager)
        manager->Release();
    return nullptr;
}

void Release(void* bars)
{
    Bars(bars)->Release();
}

void SetText(void* bars, const PMString& text)
{
    Bars(bars)->SetText(text, kTrue, -1);
}

void Nudge(void* bars)
{
    // Writes back the position just read, so the bar is touched without moving.
    Bars(bars)->SetPosition(Bars(bars)->GetPosition(0, -1), 0, -1);
}

bool WasCancelled(void* bars)
{
    return Bars(bars)->WasCancelled(kTrue) != 0;
}

void Translate(PMString& text)
{
    text.Translate();
}

void GetErrorString(ErrorCode code, PMString& text)
{
    text = ErrorUtils::PMGetErrorString(code);
    text.Translate();
}

// Static, because the bridge is given its address and not a copy.
const RLHostProgressBars kAccess = {&AcquireWhenShown, &Release, &SetText,       &Nudge,
                                    &WasCancelled,     &Translate, &GetErrorString};
} // namespace

void VTHandHostProgressBarsToBridge()
{
    Rilo::SetHostProgressBars(&kAccess);
}

void VTTakeHostProgressBarsFromBridge()
{
    Rilo::SetHostProgressBars(nullptr);
}
