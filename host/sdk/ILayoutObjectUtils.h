#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// Layout-object utilities of the utilities object (90371).
class ILayoutObjectUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILAYOUTOBJECTUTILS;

    virtual void Reserved3() {}
    virtual void Reserved4() {}
    // A new facility object of that class (the import facility: 29453), as its interface of
    // the same number, with a reference; nil for an unknown class.
    virtual IPMUnknown* QueryFacility(ClassID facilityClass) const = 0; // 5
};
