// The host's ICML export over whatever its import reads: the written ICML reads back, and
// writing what was read back gives the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "icml/ICMLStoryReader.h"
#include "icml/ICMLStoryWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<StoryParagraph> paragraphs;
    if (!Host::ReadICMLStory(reinterpret_cast<const char*>(data), size, paragraphs))
        return 0;
    const std::string once = Host::WriteICMLStory(paragraphs, UID(0x2a));
    std::vector<StoryParagraph> again;
    if (!Host::ReadICMLStory(once.data(), once.size(), again))
        std::abort();
    if (Host::WriteICMLStory(again, UID(0x2a)) != once)
        std::abort();
    return 0;
}
