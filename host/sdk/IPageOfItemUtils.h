#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDRef.h"

// Where page items sit (2098, on the utilities object).
class IPageOfItemUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPAGEOFITEMUTILS;

    HOST_RESERVED_SLOTS(3, 2);
    // The page the item is placed on; 0 when it is on none. The second argument is unused (0).
    virtual UID GetPageOfItem(const UIDRef& pageItem, int32 reserved) const = 0; // 5
};
