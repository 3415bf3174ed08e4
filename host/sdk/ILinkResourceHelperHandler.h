#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"
#include "UIDRef.h"

class ILink;

// An icon the Links panel shows for a resource's state: an icon resource of a plug-in, and a
// weight that ranks it when the panel shows one icon for several rows (the heaviest shows).
// The fourth value is the icon's kind, 10 for state icons; the text is a tip (none when empty).
struct LinkStateIcon
{
    int32 iconID = 0;
    int32 pluginID = 0;
    int32 weight = 0;
    int32 kind = 0;
    PMString tip;
};

// The Links panel's questions to a scheme's provider about how a resource looks (35904). The
// link is the row's link when the panel asks for a link's row, nil for the resource's own row.
// Only the slots the stand-in host calls are named.
class ILinkResourceHelperHandler : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKRESOURCEHELPERHANDLER;

    virtual void GetStateIcon(LinkStateIcon& out, const UIDRef& resource, int32 ignored,
                              const ILink* link) = 0; // 3
    virtual void GetSecondaryStateIcon(LinkStateIcon& out, const UIDRef& resource, int32 ignored,
                                       const ILink* link) = 0; // 4
    HOST_RESERVED_SLOTS(5, 5);
    virtual PMString GetStateDescription(const UIDRef& resource) = 0; // 10
};
