#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDList.h"
#include "URI.h"

// A document's links and link resources (35905, on the document), in the order they were made.
class ILinkManager : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKMANAGER;

    virtual int32 CountResources() const = 0;       // 3
    virtual UID GetNthResource(int32 n) const = 0;  // 4
    virtual int32 CountLinks() const = 0;           // 5
    virtual UID GetNthLink(int32 n) const = 0;      // 6
    // The resource with that URI; 0 when none.
    virtual UID FindResource(const URI& uri) const = 0; // 7
    HOST_RESERVED_SLOTS(8, 13);
    // The links of the resource (the second argument is the host's, pass 0) into the list.
    virtual void QueryLinksOfResource(UID resource, int32 unused, UIDList& out) const = 0; // 21
};
