#pragma once
#include <functional>
#include <unordered_map>
#include <utility>

#include "CPMUnknown.h"
#include "IStoryContent.h"

class IPMStream;

namespace Host
{
// kStoryContentImpl: a story's formatted text beside its text model. Persistent: paragraphs
// (count, then each: style, runs, a table flag and the table), runs (text, font, font style,
// point size, hyperlink, change user and colour, hyperlink source), tables (rows, columns, then each cell's
// paragraphs). Damaged data (negative or oversized counts, a short stream) leaves the content
// as it was.
class StoryContentImpl final : public CPMUnknown<IStoryContent>
{
public:
    explicit StoryContentImpl(IPMUnknown* boss) : CPMUnknown<IStoryContent>(boss) {}

    const std::vector<StoryParagraph>& GetParagraphs() const override { return fParagraphs; }
    void SetParagraphs(std::vector<StoryParagraph> paragraphs) override;
    // A local edit: inserts text (no paragraph ends) at a position of the plain text, into the
    // run it falls in, or ends, with that run's attributes, and into the text model (one text
    // edit). False, changing nothing, past the end, inside a table, or for a paragraph end in
    // the text.
    bool InsertText(int32 position, const WideString& text);
    void ReadWrite(IPMStream* stream, ImplementationID id);
    // The text a hyperlink source's runs (those with text) cover, from the first one's start
    // to the last one's end; (-1, -1) when it has none. The ranges of all sources are gathered
    // in one walk and kept until the paragraphs change.
    std::pair<int32, int32> SourceRange(UID source) const;

private:
    std::vector<StoryParagraph> fParagraphs;
    mutable std::unordered_map<uint32, std::pair<int32, int32>> fSourceRanges;
    mutable bool fSourceRangesGathered = false;
};

// Visits the runs of paragraphs in the order of their plain text (below), with each run's
// first position in it; a paragraph end (U+000D) between paragraphs and between a table's cells
// is visited as a null run at its position.
void WalkRuns(const std::vector<StoryParagraph>& paragraphs,
              const std::function<void(const StoryRun* run, int32 position)>& visit);

// The plain text of paragraphs: runs joined, U+000D between paragraphs, a table's cells as
// their own paragraphs, row by row.
WideString PlainTextOf(const std::vector<StoryParagraph>& paragraphs);
} // namespace Host
