#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDList.h"

// The links (35900) that an object (a story, a hyperlink) is the object of (35906).
class ILinksOfObject : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKSOFOBJECT;

    HOST_RESERVED_SLOTS(3, 12);
    // Replaces the list's UIDs by the links', in the object's database.
    virtual void GetLinks(UIDList* links) const = 0; // 15
};
