#pragma once
#include <vector>

#include "HostIDs.h"
#include "IPMUnknown.h"

// The adornments drawn with a page item (11301), changed by the add and remove commands
// (11323, 11324, with the class in their class-ID data).
class IAdornmentList : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IADORNMENTLIST;

    // Whether an adornment of the class is there; the mask is the host's (0x3fff: any kind).
    virtual bool16 HasAdornment(ClassID adornment, int32 mask) const = 0; // 3
    virtual std::vector<ClassID> GetAdornments() const = 0;               // 4
};
