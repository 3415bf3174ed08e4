/*
 * Routes the alert and modifier-key calls of the plug-in interface to the current runtime's
 * HostUI. Without a runtime nothing is shown and each call falls back to a fixed or default
 * answer.
 */
#include "CAlert.h"

#include "HostRuntime.h"
#include "KeyboardModifiers.h"
#include "ui/HostUI.h"

namespace
{
Host::HostUI* UI()
{
    Host::Runtime* runtime = Host::Runtime::Current();
    return runtime ? &runtime->UI() : nullptr;
}
} // namespace

int16 CAlert::ErrorAlert(const PMString& message)
{
    Host::HostUI* ui = UI();
    // The single empty text becomes an "OK" button in ShowAlert, and 1 is the answer without a
    // host.
    return ui ? ui->ShowAlert("error", message, 0, {PMString()}, 1) : 1;
}

int16 CAlert::WarningAlert(const PMString& message, const PMString& button1, const PMString& button2,
                           const PMString& button3, int16 defaultButton, int16)
{
    Host::HostUI* ui = UI();
    // Without a host the default comes back as passed; with one, ShowAlert replaces a default that
    // matches no button by 1.
    return ui ? ui->ShowAlert("warning", message, 0, {button1, button2, button3}, defaultButton) : defaultButton;
}

int16 CAlert::WarningAlertWithDontShowAgain(const PMString& message, AlertID dontShowAgainID, int16 defaultButton,
                                            int16, const PMString& button1, const PMString& button2,
                                            const PMString& button3, int16)
{
    Host::HostUI* ui = UI();
    // Button numbers start at 1, so a default of 0 or less becomes 1 on both paths.
    const int16 fallback = defaultButton > 0 ? defaultButton : 1;
    return ui ? ui->ShowAlert("warning", message, dontShowAgainID.Get(), {button1, button2, button3}, fallback)
              : fallback;
}

bool16 CAlert::GetShowAlerts()
{
    Host::HostUI* ui = UI();
    // Alerts count as shown when there is no host to ask.
    return !ui || ui->GetShowAlerts() ? kTrue : kFalse;
}

void CAlert::SetShowAlerts(bool16 show)
{
    if (Host::HostUI* ui = UI())
        ui->SetShowAlerts(show != kFalse);
}

bool16 IsShiftKeyPressed()
{
    Host::HostUI* ui = UI();
    return ui && ui->IsShiftHeld() ? kTrue : kFalse;
}

bool16 IsOptionAltKeyPressed()
{
    Host::HostUI* ui = UI();
    return ui && ui->IsAltHeld() ? kTrue : kFalse;
}
