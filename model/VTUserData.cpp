/*
 * Fills the service and account pair, either as given or with the account looked up.
 */
#include "model/VTUserData.h"

#include "InterfacePtr.h"
#include "model/IVeltroSessionManager.h"
#include "model/SessionManagerAccess.h"
#include "model/VeltroRegistrations.h"

void VTUserData::CopyFrom(const IVeltroUserData* other)
{
    if (!other)
        return;
    fService = other->GetServiceID();
    fAccount = other->GetAccount();
}

void VTUserData::Set(ClassID service, const WideString& account)
{
    fService = service;
    fAccount = account;
}

// Replaces the account too, with the service's active one, or an empty one without a session
// manager; Set keeps a chosen account.
void VTUserData::SetServiceID(ClassID service)
{
    fService = service;
    InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
    fAccount = sessions ? sessions->GetActiveAccount(service) : WideString();
}

VT_REGISTER_IMPLEMENTATION(VTUserData, kVTUserDataImpl);
