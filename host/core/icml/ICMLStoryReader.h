#pragma once
#include <cstddef>
#include <vector>

#include "IStoryContent.h"
#include "hyperlinks/ImportedHyperlinks.h"

namespace Host
{
// Reads the stories of an ICML document (the subset the stand-in back end writes and reads)
// into paragraphs. False for text that is not XML, whose root is not Document, or that declares
// a document type or entities; the paragraphs are then left empty. A document without text is
// one empty paragraph. With hyperlinks, also what the document says of its hyperlinks; its
// runs then carry their sources' indices (see ImportedHyperlinks), otherwise none.
bool ReadICMLStory(const char* bytes, size_t length, std::vector<StoryParagraph>& out,
                   ImportedHyperlinks* hyperlinks = nullptr);
} // namespace Host
