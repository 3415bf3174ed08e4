#pragma once
#include "PMString.h"
#include "WideString.h"

// How the log-in action reads in the menu.

// The domain given to a user name that has none.
constexpr const char* kVTUIGoogleMailDomain = "@gmail.com";

// Enabled unless the plug-ins' versions differ.
int16 LogInOutActionState(bool versionMismatch);
// With a user logged in: "13EDmGDO" translated, its ^1 the user (with the mail domain when the
// name has no at-sign), not to be translated again. Else the key "13EDmGDI" for the host.
PMString LogInOutActionTitle(bool loggedIn, const WideString& activeAccount);
