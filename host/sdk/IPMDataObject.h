#pragma once
#include "DataExchange.h"
#include "HostDataExchangeIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

class IPMStream;

// Data being dragged or pasted, in the flavors its source offers.
class IPMDataObject : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPMDATAOBJECT;

    HOST_RESERVED_SLOTS(3, 7);
    virtual bool16 HasDesktopFlavor() const = 0;                               // 10
    virtual DataExchangeResponse GetFlavorResponse(PMFlavor flavor) const = 0; // 11
    HOST_RESERVED_SLOTS(12, 1);
    // The payload of the flavor as a read stream, with a reference; nil when there is none.
    // Hand it back with ReleaseStream.
    virtual IPMStream* QueryStream(PMFlavor flavor) = 0; // 13
    HOST_RESERVED_SLOTS(14, 1);
    virtual void ReleaseStream(IPMStream* stream) = 0; // 15
};
