#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDRef.h"

// Page-item utilities (650, on the utilities object).
class IPageItemUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPAGEITEMUTILS;

    HOST_RESERVED_SLOTS(3, 77);
    // The page item that shows the text frame; 0 for anything but a frame.
    virtual UID GetPageItemOfFrame(const UIDRef& frame) const = 0; // 80
};
