#pragma once
#include <map>
#include <vector>

#include "CPMUnknown.h"
#include "IKeyedStoryData.h"
#include "IStoryDataUtils.h"

class IPMStream;

namespace Host
{
// kKeyedStoryDataImpl. Persistent: the count of keys, then each key (uint32), its length (int32)
// and its bytes, in key order. Damaged data (a negative count or length, more than the stream
// holds) leaves the data as it was.
class KeyedStoryDataImpl final : public CPMUnknown<IKeyedStoryData>
{
public:
    explicit KeyedStoryDataImpl(IPMUnknown* boss) : CPMUnknown<IKeyedStoryData>(boss) {}

    int32 GetSize(StoryDataKeyID key) const override;
    int32 Read(StoryDataKeyID key, void* buffer, int32 size) const override;
    void Write(StoryDataKeyID key, const void* bytes, int32 length) override;
    void Remove(StoryDataKeyID key) override;
    void ReadWrite(IPMStream* stream, ImplementationID id);

    // The keys that hold a value, ascending.
    std::vector<uint32> Keys() const;

private:
    std::map<uint32, std::vector<uint8>> fValues;
};

// kStoryDataUtilsImpl.
class StoryDataUtilsImpl final : public CPMUnknown<IStoryDataUtils>
{
public:
    explicit StoryDataUtilsImpl(IPMUnknown* boss) : CPMUnknown<IStoryDataUtils>(boss) {}
    ErrorCode Write(const UIDRef& story, StoryDataKeyID key, const void* bytes, int32 length) override;
    ErrorCode Remove(const UIDRef& story, StoryDataKeyID key) override;
};
} // namespace Host
