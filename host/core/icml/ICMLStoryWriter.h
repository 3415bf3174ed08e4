#pragma once
#include <string>
#include <vector>

#include "IDType.h"
#include "IStoryContent.h"

class IDataBase;

namespace Host
{
// Writes a story's paragraphs as an ICML document of the subset ReadICMLStory reads back to the
// same paragraphs: paragraph styles, runs with font, font style and size, line breaks (U+2028),
// tables (a Self ending in the story's UID in hexadecimal, empty Row and Column elements whose
// Self ends in their index), hyperlinks and tracked insertions. Fonts are declared as
// FontFamily/Font with a PostScript name made of the family and style without blanks and the
// platform name "$ID/" (left for the font lookup).
//
// With the story's database, a run whose source (StoryRun::hyperlinkSource) is an object of its
// hyperlink model is written from the model: the source with its name, its hyperlink with its
// name and destination (a URL destination, a list destination inline, a text anchor), each
// under a Self ending in its UID in hexadecimal; the story's anchors are placed at their
// offsets (one inside a table at the table), anchors of other stories beside the story. Any
// other run with a URL gets a source, hyperlink and destination of its own: a URL that is not
// absolute ("name.pdf", "../x") a list destination, "#name" a text destination, any other a URL
// destination.
//
// Text that XML cannot carry (control characters but tab) is written as a blank.
[[nodiscard]] std::string WriteICMLStory(const std::vector<StoryParagraph>& paragraphs, UID story,
                                         IDataBase* database = nullptr);
} // namespace Host
