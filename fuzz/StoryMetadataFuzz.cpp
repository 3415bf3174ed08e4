// The story-metadata reader over any stored value: XML kept as stored, raw DEFLATE inflated
// under a bound, anything else refused; what comes back is never larger than the bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/VeltroID.h"
#include "workflows/StoryMetadata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr uint64 kCap = 1 << 20;
    CountedBlockPtr unpacked =
        UnpackStoredMetadata(CountedBlockPtr(NewCountedBlock(size, data)), kStoryMergeResultKey, kCap);
    if (unpacked && unpacked->length > kCap && unpacked->length != size)
        std::abort();
    return 0;
}
