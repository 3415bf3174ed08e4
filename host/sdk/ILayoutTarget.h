#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDList.h"

// The page items selected in a layout view (383, on a layout selection object).
class ILayoutTarget : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILAYOUTTARGET;

    HOST_RESERVED_SLOTS(3, 4);
    // The selected page items in selection order, in their document's database. The arguments
    // say how owned and locked items count (the host's strategies; 1 takes them as selected).
    virtual UIDList GetUIDList(int32 ownedItems, int32 lockedItems) const = 0; // 7
};
