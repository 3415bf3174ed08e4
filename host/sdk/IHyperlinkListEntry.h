#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// An entry of a document's second hyperlink list, its bookmarks (79121): it names a
// destination that the document keeps for it.
class IHyperlinkListEntry : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKLISTENTRY;

    HOST_RESERVED_SLOTS(3, 14);
    // The UID of the destination it names; 0 for none.
    virtual UID GetDestination() const = 0; // 17
};
