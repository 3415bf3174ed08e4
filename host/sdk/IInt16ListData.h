/*
 * Carries a whole int16 vector between callers; Get returns a reference, so copy what must outlive
 * the object.
 */
#pragma once
#include <vector>

#include "HostIDs.h"
#include "IPMUnknown.h"

// Generic list of int16 values (4129).
class IInt16ListData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IINT16LISTDATA;

    virtual void Set(const std::vector<int16>& values) = 0; // 3
    virtual const std::vector<int16>& Get() const = 0;      // 4
};
