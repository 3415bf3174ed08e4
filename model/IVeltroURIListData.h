#pragma once
#include "IPMUnknown.h"
#include "URI.h"
#include "model/VeltroID.h"

// An ordered list of URIs (the payload of a drag of remote documents).
class IVeltroURIListData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROURILISTDATA;

    virtual void Append(const URI& uri) = 0; // 3
    virtual int32 Count() const = 0;         // 4
    // The index must be below the count.
    virtual const URI& At(int32 index) const = 0; // 5
    virtual void Clear() = 0;                     // 6
};
