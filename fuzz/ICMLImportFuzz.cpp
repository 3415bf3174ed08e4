// The host's ICML import of the subset over any text: it reads or refuses, and what it reads
// survives the story content's stored form; the hyperlinks it notes point only at what it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "icml/ICMLStoryReader.h"
#include "text/StoryContentImpl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<StoryParagraph> paragraphs;
    Host::ImportedHyperlinks hyperlinks;
    if (Host::ReadICMLStory(reinterpret_cast<const char*>(data), size, paragraphs, &hyperlinks))
    {
        if (paragraphs.empty())
            std::abort();
        static_cast<void>(Host::PlainTextOf(paragraphs));
        for (const Host::ImportedHyperlink& hyperlink : hyperlinks.hyperlinks)
            if (hyperlink.source >= static_cast<int32>(hyperlinks.sources.size()) ||
                hyperlink.destination >= static_cast<int32>(hyperlinks.destinations.size()))
                std::abort();
        Host::WalkRuns(paragraphs, [&](const StoryRun* run, int32) {
            if (run && run->hyperlinkSource.Get() > hyperlinks.sources.size())
                std::abort();
        });
    }
    return 0;
}
