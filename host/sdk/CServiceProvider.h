/*
 * Gives default answers for a provider of a single service; GetServiceID stays pure, so a subclass
 * must supply it.
 */
#pragma once
#include "CPMUnknown.h"
#include "IK2ServiceProvider.h"

// Base of service providers: one service, no name, not the default.
class HOST_API CServiceProvider : public CPMUnknown<IK2ServiceProvider>
{
public:
    explicit CServiceProvider(IPMUnknown* boss) : CPMUnknown<IK2ServiceProvider>(boss) {}

    void GetName(PMString* name) override;
    ServiceID GetServiceID() override = 0;
    bool16 IsDefaultServiceProvider() override { return kFalse; }
    int32 GetInstantiationPolicy() override { return 0; }
    // A subclass with several services must change this and GetServiceIDs together, or the two
    // answers disagree.
    bool16 HasMultipleIDs() const override { return kFalse; }
    void GetServiceIDs(std::vector<ServiceID>& serviceIDs) override;
    int32 GetProviderKind() override { return 1; }
};
