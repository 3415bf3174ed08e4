#include "ui/VTUIWindowHelpers.h"

#include "CAlert.h"
#include "ErrorUtils.h"
#include "ISession.h"
#include "ISessionFlags.h"
#include "IWindow.h"
#include "InterfacePtr.h"
#include "platform/Clock.h"
#include "platform/Windows.h"

namespace
{
constexpr uint32 kPumpingFlag = 0x8;
constexpr int32 kPaintsPerPass = 6;

IWindow* QueryWindowOf(const IPMUnknown* object)
{
    if (!object)
        return nil;
    if (auto* window = static_cast<IWindow*>(object->QueryInterface(IID_IWINDOW)))
        return window;
    InterfacePtr<IWindowOwner> owner(object, IID_IWINDOWOWNER);
    return owner ? owner->QueryWindow() : nil;
}

// One look at the queue, until it is empty; false when a left click ends the wait.
bool PumpOnePass(bool stopOnLeftClick, Platform::HWND window)
{
    int32 otherPaints = 0;
    Platform::MSG message;
    while (Platform::PeekMessageW(&message, window, 0, 0, Platform::PM_REMOVE | Platform::PM_NOYIELD))
    {
        if (stopOnLeftClick && message.message == Platform::WM_LBUTTONDOWN)
            return false;
        Platform::TranslateMessage(&message);
        Platform::DispatchMessageW(&message);
        if (message.message == Platform::WM_PAINT && message.hwnd != window && ++otherPaints >= kPaintsPerPass)
            break;
    }
    return true;
}
} // namespace

bool ShowGlobalError()
{
    const ErrorCode code = ErrorUtils::PMGetGlobalErrorCode();
    if (code != kFailure && code != kCancel)
        return false;
    const PMString message = ErrorUtils::PMGetGlobalErrorString();
    // The host answers a code without a message with the code's own text; for a cancel that
    // is the user's own doing, not worth an alert.
    if (message.IsEmpty() || (code == kCancel && message == ErrorUtils::PMGetErrorString(kCancel)))
        return false;
    ErrorUtils::PMClearGlobalError();
    CAlert::ErrorAlert(message);
    return true;
}

void BringWindowToFront(const IPMUnknown* object)
{
    InterfacePtr<IWindow> window(QueryWindowOf(object));
    if (void* handle = window ? window->GetSysWindow() : nil)
        Platform::SetForegroundWindow(handle);
}

void PumpMessagesFor(uint32 milliseconds, bool stopOnLeftClick, const IPMUnknown* windowObject)
{
    InterfacePtr<IWindow> window(windowObject ? static_cast<IWindow*>(windowObject->QueryInterface(IID_IWINDOW))
                                              : nil);
    WaitWithMessagePump(milliseconds, stopOnLeftClick, window ? window->GetSysWindow() : nil);
}

void WaitWithMessagePump(uint32 milliseconds, bool stopOnLeftClick, void* window)
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<ISessionFlags> flags(session ? static_cast<ISessionFlags*>(session->QueryInterface(IID_ISESSIONFLAGS))
                                              : nil);
    const uint32 saved = flags ? flags->GetFlags() : 0;
    if (flags)
        flags->SetFlags(saved | kPumpingFlag);
    const uint64 deadline = Platform::GetTickCount64() + milliseconds;
    for (;;)
    {
        if (!PumpOnePass(stopOnLeftClick, window))
            break;
        const uint64 now = Platform::GetTickCount64();
        if (now >= deadline)
            break;
        Platform::SleepMilliseconds(static_cast<uint32_t>(deadline - now < 10 ? deadline - now : 10));
        // A driven clock that stands still would keep the wait from ever ending.
        if (Platform::GetTickCount64() == now)
            break;
    }
    if (flags)
        flags->SetFlags(saved);
}
