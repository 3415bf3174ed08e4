#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDRef.h"

// A table selection (46615, on a table selection object). This host keeps a table in the
// formatted text of its story: the table's model is that story.
class ITableTarget : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ITABLETARGET;

    HOST_RESERVED_SLOTS(3, 3);
    virtual UIDRef GetModel() const = 0; // 6
};
