#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// Where an object sits among the document's page items (11268).
class IHierarchy : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHIERARCHY;

    virtual UID GetParentUID() const = 0; // 3
    HOST_RESERVED_SLOTS(4, 17);
    // The page or spread it is placed on; 0 when not placed.
    virtual UID GetPlacementUID() const = 0; // 21
};
