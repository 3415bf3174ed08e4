#pragma once
#include "DataExchange.h"
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

class IDataExchangeHandler;

// The session's data exchange (29953): the handlers of the flavors.
class IDataExchangeController : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDATAEXCHANGECONTROLLER;

    HOST_RESERVED_SLOTS(3, 3);
    // A new handler of the flavor with a reference, and its response; nil (all zero) when no
    // handler takes the flavor.
    virtual IDataExchangeHandler* QueryHandler(PMFlavor flavor, DataExchangeResponse* response) const = 0; // 6
};
