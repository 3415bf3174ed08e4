#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IK2ServiceProvider;

// The session's service registry. Every lookup gives providers in registration order; a
// provider of several service IDs is found under each.
class IK2ServiceRegistry : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IK2SERVICEREGISTRY;

    // The provider of that service on that class, with a reference added; nil when none.
    virtual IK2ServiceProvider* QueryServiceProviderByClassID(ServiceID service,
                                                              ClassID providerClass) const = 0; // 3
    // The default provider of the service (the first that says it is the default, else the
    // first), with a reference added.
    virtual IK2ServiceProvider* QueryDefaultServiceProvider(ServiceID service) const = 0;          // 4
    virtual int32 GetServiceProviderCount(ServiceID service) const = 0;                            // 5
    virtual IK2ServiceProvider* QueryNthServiceProvider(ServiceID service, int32 index) const = 0; // 6
    virtual ClassID GetNthServiceProviderID(ServiceID service, int32 index) const = 0;             // 7
};

// The interface of the first provider of that service on that class, with a reference added.
HOST_API IPMUnknown* QueryServiceProvider(ServiceID service, ClassID providerClass, PMIID interfaceID);
