#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDRef.h"

// A document's hyperlinks and destinations (79105, on the document): what the document holds
// of the hyperlink classes, in UID order (the destinations' key order). The second list is
// the document's bookmarks (entries 79121), which the ICML subset does not carry: empty here.
class IHyperlinkTable : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKTABLE;

    using DestinationIterator = const UID*;

    HOST_RESERVED_SLOTS(3, 16);
    // Valid until the document's objects change.
    virtual DestinationIterator BeginDestinations() const = 0; // 19
    virtual DestinationIterator EndDestinations() const = 0;   // 20
    HOST_RESERVED_SLOTS(21, 5);
    // 0 past the end.
    virtual UID GetNthHyperlink(int32 n) const = 0; // 26
    virtual void Reserved27() {}
    virtual int32 CountHyperlinks() const = 0; // 28
    HOST_RESERVED_SLOTS(29, 5);
    virtual UID GetNthBookmark(int32 n) const = 0; // 34
    virtual void Reserved35() {}
    virtual int32 CountBookmarks() const = 0; // 36
};
