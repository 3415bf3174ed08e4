/*
 * Declares the utility through which callers get a facility object by class ID.
 */
#pragma once
#include "CPMUnknown.h"
#include "ILayoutObjectUtils.h"

namespace Host
{
// kLayoutObjectUtilsImpl.
class LayoutObjectUtilsImpl final : public CPMUnknown<ILayoutObjectUtils>
{
public:
    explicit LayoutObjectUtilsImpl(IPMUnknown* boss) : CPMUnknown<ILayoutObjectUtils>(boss) {}
    // Nothing is kept here: each call makes another object.
    IPMUnknown* QueryFacility(ClassID facilityClass) const override;
};
} // namespace Host
