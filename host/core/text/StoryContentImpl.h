#pragma once
#include "CPMUnknown.h"
#include "IStoryContent.h"

namespace Host
{
// kStoryContentImpl: a story's formatted text beside its text model.
class StoryContentImpl final : public CPMUnknown<IStoryContent>
{
public:
    explicit StoryContentImpl(IPMUnknown* boss) : CPMUnknown<IStoryContent>(boss) {}

    const std::vector<StoryParagraph>& GetParagraphs() const override { return fParagraphs; }
    void SetParagraphs(std::vector<StoryParagraph> paragraphs) override;

private:
    std::vector<StoryParagraph> fParagraphs;
};

// The plain text of paragraphs: runs joined, U+000D between paragraphs, a table's cells as
// their own paragraphs, row by row.
WideString PlainTextOf(const std::vector<StoryParagraph>& paragraphs);
} // namespace Host
