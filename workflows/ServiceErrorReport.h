#pragma once
#include "HostTypes.h"

class IVeltroRemoteService;
class PMString;
class RLRemoteServiceStatus;
class URI;

// Makes a failed back-end call the host's global error and returns the code set: a status of
// not logged in, a cancel (2 or -3) or a time-out (-4) sets that code alone (2 for a cancel);
// without a service the core's no-service error; else the code with the key's message, ^1 the
// URI's display name, ^2 its edit URL, ^3 the service's name, ^4 the reason, ^5 the status
// code, ^6 the account. The service is the caller's: a URI the service does not accept yet (a
// new document's before its upload) still names the document.
ErrorCode ReportServiceFailure(IVeltroRemoteService* service, ErrorCode code, const PMString& key, const URI& uri,
                               const RLRemoteServiceStatus& status);
