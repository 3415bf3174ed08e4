#pragma once
#include "DataExchange.h"
#include "HostDataExchangeIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// The data objects of a drag, asked about a flavor they carry as they are.
class IDataObjectIterator : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDATAOBJECTITERATOR;

    HOST_RESERVED_SLOTS(3, 2);
    // The response of the first data object that offers the flavor; all zero when none does.
    virtual DataExchangeResponse FlavorResponse(PMFlavor flavor) const = 0; // 5
};
