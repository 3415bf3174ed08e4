#pragma once
#include "HostDataExchangeIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

class IDataBase;

// Where a drag may be dropped (a layout view); its flavor helpers decide what it takes.
class IDragDropTarget : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDRAGDROPTARGET;

    HOST_RESERVED_SLOTS(3, 6);
    // The database dropped data goes into; nil when there is none.
    virtual IDataBase* GetTargetDataBase() const = 0; // 9
    HOST_RESERVED_SLOTS(10, 12);
    virtual bool16 IsDropAllowed() const = 0; // 22
};
