// The host's ICML import of the subset over any text: it reads or refuses, and what it reads
// survives the story content's stored form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "icml/ICMLStoryReader.h"
#include "text/StoryContentImpl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<StoryParagraph> paragraphs;
    if (Host::ReadICMLStory(reinterpret_cast<const char*>(data), size, paragraphs))
    {
        if (paragraphs.empty())
            std::abort();
        static_cast<void>(Host::PlainTextOf(paragraphs));
    }
    return 0;
}
