#pragma once
#include "CPMUnknown.h"
#include "IStoryModificationRecord.h"

class IPMStream;

namespace Host
{
// Persistent; its data is the number of counters (3) and the three stored counters.
class StoryModificationRecordImpl final : public CPMUnknown<IStoryModificationRecord>
{
public:
    explicit StoryModificationRecordImpl(IPMUnknown* boss) : CPMUnknown<IStoryModificationRecord>(boss) {}

    void Reset() override;
    bool16 TextUnchanged() const override { return Unchanged(0); }
    bool16 FormattingUnchanged() const override { return Unchanged(1); }
    bool16 OtherUnchanged() const override { return Unchanged(2); }
    int32 StoredCounter(int32 index) const { return fStored[index]; }
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    bool16 Unchanged(int32 index) const;
    // The text model's current counters; false without one.
    bool CurrentCounters(int32 (&counters)[3]) const;

    int32 fStored[3] = {0, 0, 0};
};
} // namespace Host
