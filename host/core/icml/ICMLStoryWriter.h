#pragma once
#include <string>
#include <vector>

#include "IDType.h"
#include "IStoryContent.h"

namespace Host
{
// Writes a story's paragraphs as an ICML document of the subset ReadICMLStory reads back to the
// same paragraphs: paragraph styles, runs with font, font style and size, line breaks (U+2028),
// tables (a Self ending in the story's UID in hexadecimal, empty Row and Column elements whose
// Self ends in their index), hyperlink sources with their destinations and tracked insertions.
// A URL that is not absolute ("name.pdf", "../x") goes into a list destination; "#name" into a
// text destination; any other into a URL destination. Fonts are declared as FontFamily/Font
// with a PostScript name made of the family and style without blanks and the platform name
// "$ID/" (left for the font lookup). Hyperlink Selfs carry no hexadecimal tail: this host's
// hyperlinks are no objects of the database.
//
// Text that XML cannot carry (control characters but tab) is written as a blank.
[[nodiscard]] std::string WriteICMLStory(const std::vector<StoryParagraph>& paragraphs, UID story);
} // namespace Host
