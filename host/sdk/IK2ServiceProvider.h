#pragma once
#include <vector>

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// What a service provider boss says about itself. The service registry reads it from every
// boss that carries this interface, in the order the classes were defined (host first, then
// each plug-in in load order).
class IK2ServiceProvider : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IK2SERVICEPROVIDER;

    virtual void GetName(PMString* name) = 0;      // 3
    virtual ServiceID GetServiceID() = 0;          // 4
    virtual bool16 IsDefaultServiceProvider() = 0; // 5
    // 0: one instance per session (the only policy of this host).
    virtual int32 GetInstantiationPolicy() = 0; // 6
    // True when the provider serves the list of GetServiceIDs rather than GetServiceID alone.
    virtual bool16 HasMultipleIDs() const = 0;                          // 7
    virtual void GetServiceIDs(std::vector<ServiceID>& serviceIDs) = 0; // 8
    // The provider's own kind number; the host does not interpret it.
    virtual int32 GetProviderKind() = 0; // 9
};
