/*
 * Passes one class ID through a pure virtual interface.
 */
#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// Generic data (364): a class ID.
class IClassIDData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ICLASSIDDATA;

    // Must stay ahead of GetClassID, since swapping them changes both slots.
    virtual void Set(ClassID id) = 0;      // 3
    virtual ClassID GetClassID() const = 0; // 4
};
