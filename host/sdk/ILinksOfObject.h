#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDList.h"

// The links whose object is this one (35906, on stories): computed from the document's link
// manager each time, in the order the links were made.
class ILinksOfObject : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKSOFOBJECT;
    HOST_RESERVED_SLOTS(3, 12);
    // Replaces the list with the links, in the object's database; empty when there are none.
    virtual void GetLinks(UIDList& out) const = 0; // 15
};
