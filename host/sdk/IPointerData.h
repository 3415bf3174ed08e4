#pragma once
#include <cstddef>

#include "HostIDs.h"
#include "IPMUnknown.h"

// Generic data (318): a pointer to bytes and their length, borrowed from the caller, who keeps
// them valid for as long as the data is used.
class IPointerData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPOINTERDATA;

    virtual void Set(const void* bytes, size_t length) = 0; // 3
    virtual const void* Get() const = 0;                     // 4
    virtual size_t GetLength() const = 0;                    // 5
};
