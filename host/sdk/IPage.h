#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// A page of a document (5127). Every page of this host is US Letter, portrait.
class IPage : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPAGE;

    // Width and height in points.
    virtual double GetWidth() const = 0;  // 3
    virtual double GetHeight() const = 0; // 4
};
