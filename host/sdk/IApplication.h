#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"

// The host application. Its boss also carries its subject (281), on which the host broadcasts
// the suspend and resume changes 257 and 258 with protocol 259.
class IApplication : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IAPPLICATION;

    virtual int32 GetMajorVersion() const = 0; // 3
    // 0, 1, 2 for the host generations 21.0, 21.1, 21.2.
    virtual int32 GetMinorVersion() const = 0; // 4
    virtual bool16 IsSuspended() const = 0;    // 5
    // The host's feature level of its ICML tables; 5 on this host.
    virtual int16 GetFeatureLevel() const = 0; // 6
    HOST_RESERVED_SLOTS(7, 2);
    virtual PMString GetVersionText() const = 0;     // 9
    virtual PMString GetBuildText() const = 0;       // 10
    virtual PMString GetApplicationName() const = 0; // 11
};
