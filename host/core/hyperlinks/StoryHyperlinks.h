#pragma once
#include <vector>

#include "IStoryContent.h"
#include "hyperlinks/ImportedHyperlinks.h"

class IDataBase;

namespace Host
{
// A story's hyperlinks as objects of its document, around the ICML import.

// Before an import replaces a story's text: deletes the story's sources with their hyperlinks,
// its anchors, and the destinations its import made that no other hyperlink uses. Hyperlinks
// elsewhere that pointed at the anchors keep their names, to be found again by the update.
void RemoveStoryHyperlinks(IDataBase* database, UID story);

// Makes the sources, destinations and hyperlinks the import read, for the story, and turns the
// runs' source indices into the new sources' UIDs (an index out of range becomes 0). A
// hyperlink without a source in the text is not made; destinations are made for the story
// only (hidden or not), anchors at their positions. The hyperlinks have shown nothing of their
// destinations yet: they are out of date until the destinations are updated.
void CreateStoryHyperlinks(IDataBase* database, UID story, const ImportedHyperlinks& imported,
                           std::vector<StoryParagraph>& paragraphs);

// Deletes sources that no character carries, hyperlinks without a source, and with the flag
// hidden destinations no hyperlink uses. The number deleted.
int32 CleanUpHyperlinks(IDataBase* database, bool hiddenDestinationsToo);
} // namespace Host
