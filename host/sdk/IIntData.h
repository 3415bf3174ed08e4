/*
 * Carries a single int32 between callers; Get returns a copy that later Sets leave unchanged.
 */
#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// Generic int32 data (4098).
class IIntData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IINTDATA;

    virtual void Set(int32 value) = 0; // 3
    virtual int32 Get() const = 0;     // 4
};
