/*
 * Keeps byte values under numeric keys for a story and stores them with it. Changes call PreDirty
 * before they touch the map, and ReadWrite serves both directions, reading into a separate map
 * that replaces the old one at the end. StoryDataUtilsImpl reaches the same data through a story
 * reference and reports a missing interface as failure.
 */
#include "text/KeyedStoryDataImpl.h"

#include <algorithm>
#include <cstring>

#include "IPMStream.h"
#include "InterfacePtr.h"

namespace Host
{
int32 KeyedStoryDataImpl::GetSize(StoryDataKeyID key) const
{
    const auto found = fValues.find(key.Get());
    // An absent key and an empty value both give 0; Keys tells them apart.
    return found == fValues.end() ? 0 : static_cast<int32>(found->second.size());
}

int32 KeyedStoryDataImpl::Read(StoryDataKeyID key, void* buffer, int32 size) const
{
    const auto found = fValues.find(key.Get());
    if (found == fValues.end() || !buffer || size <= 0)
        return 0;
    // The smaller size counts: a 12-byte value read into 100 bytes returns 12, into 4 bytes its
    // first 4.
    const int32 done = std::min(size, static_cast<int32>(found->second.size()));
    std::memcpy(buffer, found->second.data(), static_cast<size_t>(done));
    return done;
}

void KeyedStoryDataImpl::Write(StoryDataKeyID key, const void* bytes, int32 length)
{
    // Null bytes are accepted with length 0, which stores an empty value and keeps the key.
    if (length < 0 || (!bytes && length > 0))
        return;
    PreDirty();
    const auto* first = static_cast<const uint8*>(bytes);
    fValues[key.Get()].assign(first, first + length);
}

void KeyedStoryDataImpl::Remove(StoryDataKeyID key)
{
    // Returns before PreDirty, so removing an absent key does not mark the story as changed.
    if (fValues.find(key.Get()) == fValues.end())
        return;
    PreDirty();
    fValues.erase(key.Get());
}

std::vector<uint32> KeyedStoryDataImpl::Keys() const
{
    std::vector<uint32> keys;
    for (const auto& entry : fValues)
        keys.push_back(entry.first);
    return keys;
}

void KeyedStoryDataImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    int32 count = static_cast<int32>(fValues.size());
    // Writes the count, or replaces it with the stored one when reading.
    stream->XferInt32(count);
    if (!stream->IsReading())
    {
        for (auto& [key, value] : fValues)
        {
            // Map keys are const, but the transfer call needs a variable it could change, hence
            // the copy.
            uint32 number = key;
            int32 length = static_cast<int32>(value.size());
            stream->XferUInt32(number);
            stream->XferInt32(length);
            stream->XferByte(value.data(), length);
        }
        return;
    }
    std::map<uint32, std::vector<uint8>> read;
    for (int32 i = 0; i < count && stream->GetStreamState() == IPMStream::kStreamStateGood; ++i)
    {
        uint32 key = 0;
        int32 length = 0;
        stream->XferUInt32(key);
        stream->XferInt32(length);
        if (length < 0 || stream->GetStreamState() != IPMStream::kStreamStateGood)
            return;
        // Read in pieces, so that a damaged length asks for no more memory than the stream holds.
        std::vector<uint8>& value = read[key];
        uint8 chunk[4096];
        // A length of 10000 arrives as pieces of 4096, 4096 and 1808 bytes.
        for (int32 left = length; left > 0;)
        {
            const int32 piece = std::min<int32>(left, static_cast<int32>(sizeof chunk));
            if (stream->XferByte(chunk, piece) != piece)
                return;
            value.insert(value.end(), chunk, chunk + piece);
            left -= piece;
        }
    }
    // A negative count skips the loop and a bad state ends it, so both are tested again before the
    // old values are given up.
    if (count >= 0 && stream->GetStreamState() == IPMStream::kStreamStateGood)
        fValues = std::move(read);
}

ErrorCode StoryDataUtilsImpl::Write(const UIDRef& story, StoryDataKeyID key, const void* bytes, int32 length)
{
    InterfacePtr<IKeyedStoryData> data(story, UseDefaultIID());
    if (!data || length < 0)
        return kFailure;
    data->Write(key, bytes, length);
    return kSuccess;
}

ErrorCode StoryDataUtilsImpl::Remove(const UIDRef& story, StoryDataKeyID key)
{
    InterfacePtr<IKeyedStoryData> data(story, UseDefaultIID());
    if (!data)
        return kFailure;
    data->Remove(key);
    return kSuccess;
}
} // namespace Host
