#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDList.h"

// The Links machinery's operations on links and resources (35927 on the utilities object).
// Only the slots the plug-ins call are named.
class ILinkFacade : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKFACADE;

    HOST_RESERVED_SLOTS(3, 35);
    // Marks each link of the list up to date (its object holds what its resource now holds:
    // the link takes the resource's stamp) or out of date. Entries that are no links are
    // skipped. 0 always.
    virtual ErrorCode MarkLinksUpToDate(const UIDList& links, bool16 upToDate) = 0; // 38
};
