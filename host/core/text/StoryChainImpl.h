#pragma once
#include "CPMUnknown.h"
#include "IStoryChain.h"

namespace Host
{
// kStoryChainImpl (767, on a story): in this host a story's chain is the story alone.
class StoryChainImpl final : public CPMUnknown<IStoryChain>
{
public:
    explicit StoryChainImpl(IPMUnknown* boss) : CPMUnknown<IStoryChain>(boss) {}

    UID GetNextInChain(UID) const override { return kInvalidUID; }
};
} // namespace Host
