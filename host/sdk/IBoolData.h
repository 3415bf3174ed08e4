/*
 * Passes one 16-bit flag through a pure virtual interface.
 */
#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// Generic bool16 data (4099).
class IBoolData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IBOOLDATA;

    // Keep this order: compiled callers reach methods by slot.
    virtual void Set(bool16 value) = 0; // 3
    virtual bool16 Get() const = 0;     // 4
};
