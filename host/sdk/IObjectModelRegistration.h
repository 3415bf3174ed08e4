#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

struct ImplementationRegistration;

// Session interface 260: a plug-in's implementations made known to the object model.
class IObjectModelRegistration : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IOBJECTMODELREGISTRATION;

    // Takes every node of the list, in list order. An implementation ID registered before (by
    // anyone) is refused with a message and not counted. Returns the number taken.
    virtual int32 RegisterImplementations(PluginID plugin, const ImplementationRegistration* list) = 0; // 3
    virtual int32 CountRegistrations(PluginID plugin) const = 0;                                        // 4
    virtual int32 CountPersistentRegistrations(PluginID plugin) const = 0;                              // 5
};
