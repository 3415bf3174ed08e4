#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// Session interface 269: the operating system's version.
class ISystemInfo : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISYSTEMINFO;

    virtual int32 GetOSMajorVersion() const = 0; // 3
    virtual int32 GetOSMinorVersion() const = 0; // 4
};
