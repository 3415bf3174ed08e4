#pragma once
#include "WideString.h"

// What the Google Docs service reads from the session registry on the session workspace;
// empty texts when there is no registry.
WideString GetGDocsActiveSessionID();
WideString GetGDocsActiveAccount();
WideString FindAccountOfSession(const WideString& sessionID);
