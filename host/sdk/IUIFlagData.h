#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// Whether a command may show its own user interface (3616); 0: it shows none.
class IUIFlagData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IUIFLAGDATA;

    virtual void SetFlag(int32 flag) = 0; // 3
    virtual int32 GetFlag() const = 0;    // 4
};
