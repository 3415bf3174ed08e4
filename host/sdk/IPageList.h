#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

class UIDList;

// The pages of a document in page order (1324, on the document).
class IPageList : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPAGELIST;

    virtual int32 GetPageCount() const = 0; // 3
    // 0 outside the list.
    virtual UID GetNthPageUID(int32 n) const = 0; // 4
    HOST_RESERVED_SLOTS(5, 17);
    // Sorts the pages into page order. Mode 1 also drops UIDs that are no page of the list
    // and repeated ones; other modes keep them after the pages.
    virtual void SortPages(UIDList& pages, int32 mode) const = 0; // 22
};
