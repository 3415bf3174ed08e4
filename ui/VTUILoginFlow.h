#pragma once
#include "HostTypes.h"
#include "IDType.h"

class RLRemoteServiceStatus;

// Log-in from the UI: making sure a user of a remote service is logged in, logging in under
// the log-in bar, and turning a failed log-in into the host's global error. Service 0 stands
// for the default service.

// True when a user of the service is logged in afterwards. A session of an account that still
// holds a stored password is never used: it is ended first. Without permission no bar opens.
bool EnsureLoggedIn(ClassID service, bool allowLogIn, bool forceLogIn);
// Logs in (the back end decides who) under the log-in bar; on success the UI preferences name
// the service. Errors of code 1 or 2 are shown; the main window comes to the front.
bool LoginWithProgress(ClassID service);
// Sets the global error code and message of a failed log-in and returns the code: the raw
// status code when it is 256 or more, else 1; cancelled, timed out and not logged in have their
// own codes without a message.
ErrorCode ReportLoginFailure(const char* key, ClassID service, const RLRemoteServiceStatus& status);
