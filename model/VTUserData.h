/*
 * Holds the service and account pair in memory; the fields are open to derived classes.
 */
#pragma once
#include "CPMUnknown.h"
#include "model/IVeltroUserData.h"

// Plain user data: service 0, no account.
class VTUserData : public CPMUnknown<IVeltroUserData>
{
public:
    explicit VTUserData(IPMUnknown* boss) : CPMUnknown<IVeltroUserData>(boss) {}

    void CopyFrom(const IVeltroUserData* other) override;
    void Set(ClassID service, const WideString& account) override;
    // Also changes the account, so calling it after Set discards the account given there.
    void SetServiceID(ClassID service) override;
    ClassID GetServiceID() const override { return fService; }
    const WideString& GetAccount() const override { return fAccount; }

protected:
    ClassID fService;
    WideString fAccount;
};
