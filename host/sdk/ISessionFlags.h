#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// Session interface 335: a word of session state flags. Decision: the host sets kProcessingCommands
// while it processes a top-level command or sequence and kModal while a modal loop runs; other
// bits are the callers' own and kept as set.
class ISessionFlags : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISESSIONFLAGS;

    enum Flags : uint32
    {
        kProcessingCommands = 0x4,
        kModal = 0x8,
    };

    virtual void SetFlags(uint32 flags) = 0; // 3
    virtual uint32 GetFlags() const = 0;     // 4
};
