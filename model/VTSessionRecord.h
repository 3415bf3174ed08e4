#pragma once
#include "IDType.h"
#include "WideString.h"
#include "model/VTProtectedCredential.h"

// One row of the session registry's session table, keyed by (service, account).
struct VTSessionRecord
{
    ClassID service;
    WideString account;
    VTProtectedCredential password;
    VTProtectedCredential sessionID; // nothing stored: not logged in
    bool16 remember = kFalse;
};

// One row of the active-account table: at most one per service.
struct VTActiveAccountRecord
{
    ClassID service;
    WideString account;
};

// The registry's order: service ID, then account in WideString::compare order.
inline bool VTSessionKeyLess(ClassID aService, const WideString& aAccount, ClassID bService,
                             const WideString& bAccount)
{
    if (aService != bService)
        return aService < bService;
    return aAccount.compare(bAccount) < 0;
}
