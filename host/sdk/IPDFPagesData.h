#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDList.h"

// The pages a PDF export writes, in that order (90904, on the export command).
class IPDFPagesData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPDFPAGESDATA;

    virtual const UIDList& GetPages() const = 0; // 3
    HOST_RESERVED_SLOTS(4, 6);
    // The second argument is unused (0).
    virtual void SetPages(const UIDList& pages, int32 reserved) = 0; // 10
};
