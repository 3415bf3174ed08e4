#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

class IDFile;
class ILink;

// Host utilities (35917) on links.
class ILinkUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKUTILS;

    HOST_RESERVED_SLOTS(3, 11);
    // The local file the link's resource stands for; false (the file untouched) when it has none.
    virtual bool16 GetLinkFile(const ILink* link, IDFile* file) const = 0; // 14
};
