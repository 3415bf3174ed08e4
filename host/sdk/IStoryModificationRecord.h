#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// The story's modification record (51747, persistent): the text model's three change counters
// as they were when the story last agreed with what it is linked to. A stored counter of -1
// never agrees.
//
// Its stored data (as IPMPersist writes it: the implementation ID first) is, little-endian:
//   offset 0  implementation ID (uint32)
//   offset 4  number of counters (int32, 3)
//   offset 8, 12, 16  the stored counters (int32 each)
class IStoryModificationRecord : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYMODIFICATIONRECORD;

    // Stores the text model's current counters.
    virtual void Reset() = 0; // 3
    // True when the stored counter equals the text model's current one.
    virtual bool16 TextUnchanged() const = 0;       // 4
    virtual bool16 FormattingUnchanged() const = 0; // 5
    virtual bool16 OtherUnchanged() const = 0;      // 6
};
