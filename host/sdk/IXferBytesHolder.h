#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IXferBytes;

// A stream object's transfer bytes (343). The holder owns what it is given and deletes it with
// itself or when it is given other bytes.
class IXferBytesHolder : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IXFERBYTESHOLDER;

    virtual void SetXferBytes(IXferBytes* bytes) = 0; // 3, takes ownership; nil empties it
    virtual IXferBytes* GetXferBytes() const = 0;     // 4, still owned by the holder
};
