#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// The text frames a story's text runs through, in thread order (given by its text model's
// slot 4).
class IFrameList : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IFRAMELIST;

    HOST_RESERVED_SLOTS(3, 5);
    virtual int32 GetFrameCount() const = 0; // 8
    virtual void Reserved9() {}
    virtual UID GetNthFrameUID(int32 n) const = 0; // 10
};
