#include "text/StoryContentImpl.h"

#include "ITextModel.h"
#include "InterfacePtr.h"

namespace Host
{
namespace
{
void AppendPlainText(WideString& out, const std::vector<StoryParagraph>& paragraphs)
{
    static const UTF16TextChar kParagraphEnd = 0x000D;
    for (size_t i = 0; i < paragraphs.size(); ++i)
    {
        if (i > 0)
            out.AppendUTF16(&kParagraphEnd, 1);
        const StoryParagraph& paragraph = paragraphs[i];
        for (const StoryRun& run : paragraph.runs)
            out.Append(run.text);
        if (paragraph.table)
            for (size_t cell = 0; cell < paragraph.table->cells.size(); ++cell)
            {
                if (cell > 0)
                    out.AppendUTF16(&kParagraphEnd, 1);
                AppendPlainText(out, paragraph.table->cells[cell]);
            }
    }
}
} // namespace

WideString PlainTextOf(const std::vector<StoryParagraph>& paragraphs)
{
    WideString text;
    AppendPlainText(text, paragraphs);
    return text;
}

void StoryContentImpl::SetParagraphs(std::vector<StoryParagraph> paragraphs)
{
    fParagraphs = std::move(paragraphs);
    InterfacePtr<ITextModel> text(this, UseDefaultIID());
    if (text)
        text->Replace(0, text->GetLength(), PlainTextOf(fParagraphs));
}
} // namespace Host
