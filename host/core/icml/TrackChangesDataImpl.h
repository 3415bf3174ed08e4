#pragma once
#include "CPMUnknown.h"
#include "ITrackChangesData.h"

namespace Host
{
// kTrackChangesDataImpl: the accept flag of command 42102 (false until set).
class TrackChangesDataImpl final : public CPMUnknown<ITrackChangesData>
{
public:
    explicit TrackChangesDataImpl(IPMUnknown* boss) : CPMUnknown<ITrackChangesData>(boss) {}

    bool16 GetAccept() const override { return fAccept; }
    void SetAccept(bool16 accept) override { fAccept = accept; }

private:
    bool16 fAccept = kFalse;
};
} // namespace Host
