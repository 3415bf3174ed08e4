#pragma once
#include "IDType.h"
#include "PMString.h"

// The host's alerts. Headless: each alert is recorded with its buttons and answered from the
// answers a scenario or test queued, else with its default button. Buttons are numbered 1, 2,
// 3 in the order of the arguments; an empty button text gets the host's default label ("OK",
// "Cancel", none). An alert with a don't-show-again ID that the user suppressed is not shown
// again: it returns the answer given when it was suppressed.
class HOST_API CAlert
{
public:
    // One button, "OK"; returns 1.
    static int16 ErrorAlert(const PMString& message);
    static int16 WarningAlert(const PMString& message, const PMString& button1 = PMString(),
                              const PMString& button2 = PMString(), const PMString& button3 = PMString(),
                              int16 defaultButton = 1, int16 cancelButton = 2);
    // The default button answers when none is queued; 0 stands for button 1.
    static int16 WarningAlertWithDontShowAgain(const PMString& message, AlertID dontShowAgainID,
                                               int16 defaultButton, int16 cancelButton,
                                               const PMString& button1, const PMString& button2,
                                               const PMString& button3, int16 icon);
    // While false, alerts are not shown (recorded as such) and give their default answer.
    static bool16 GetShowAlerts();
    static void SetShowAlerts(bool16 show);
};
