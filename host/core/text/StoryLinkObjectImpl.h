#pragma once
#include "CPMUnknown.h"
#include "IStoryLinkObject.h"

class IPMStream;

namespace Host
{
// Persistent.
class StoryLinkObjectImpl final : public CPMUnknown<IStoryLinkObject>
{
public:
    explicit StoryLinkObjectImpl(IPMUnknown* boss) : CPMUnknown<IStoryLinkObject>(boss) {}

    bool16 IsLocallyModified() const override { return fModified; }
    bool16 IsLinkedObject() const override;
    void SetLocallyModified(bool16 modified) override;
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    bool16 fModified = kFalse;
};
} // namespace Host
