#pragma once
#include <cstddef>
#include <vector>

#include "IStoryContent.h"

namespace Host
{
// Reads the stories of an ICML document (the subset the stand-in back end writes and reads)
// into paragraphs. False for text that is not XML, whose root is not Document, or that declares
// a document type or entities; the paragraphs are then left empty. A document without text is
// one empty paragraph.
bool ReadICMLStory(const char* bytes, size_t length, std::vector<StoryParagraph>& out);
// The same, parsing the bytes where they are: they are changed, and the document is never
// held twice.
bool ReadICMLStoryInPlace(char* bytes, size_t length, std::vector<StoryParagraph>& out);
} // namespace Host
