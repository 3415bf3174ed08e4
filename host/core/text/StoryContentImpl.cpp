/*
 * Keeps a story's paragraphs in step with its text model and moves them to and from a stream. One
 * recursive walk gives each run its position in the flat UTF-16 text, and the plain text,
 * hyperlink ranges and insert positions all rest on that numbering. Edits call PreDirty first,
 * then change the paragraphs, drop the cached ranges and pass the change to the text model. The
 * same transfer functions serve writing and reading.
 */
#include "text/StoryContentImpl.h"

#include "IPMStream.h"
#include "ITextModel.h"
#include "InterfacePtr.h"

#include <algorithm>

namespace Host
{
namespace
{
// Shares position by reference through the recursion, so on return it is the end of what was
// walked. Runs "ab" and "c", then a paragraph with "d", are visited at 0 and 2, the paragraph end
// at 3 and "d" at 4.
void WalkParagraphs(const std::vector<StoryParagraph>& paragraphs,
                    const std::function<void(const StoryRun* run, int32 position)>& visit, int32& position)
{
    for (size_t i = 0; i < paragraphs.size(); ++i)
    {
        if (i > 0)
            visit(nullptr, position++);
        const StoryParagraph& paragraph = paragraphs[i];
        for (const StoryRun& run : paragraph.runs)
        {
            visit(&run, position);
            position += run.text.NumUTF16TextChars();
        }
        // The first cell follows the paragraph's own runs with no paragraph end between them; only
        // later cells are preceded by one.
        if (paragraph.table)
            for (size_t cell = 0; cell < paragraph.table->cells.size(); ++cell)
            {
                if (cell > 0)
                    visit(nullptr, position++);
                WalkParagraphs(paragraph.table->cells[cell], visit, position);
            }
    }
}

void AppendPlainText(WideString& out, const std::vector<StoryParagraph>& paragraphs)
{
    static const UTF16TextChar kParagraphEnd = 0x000D;
    WalkRuns(paragraphs, [&out](const StoryRun* run, int32) {
        if (run)
            out.Append(run->text);
        else
            out.AppendUTF16(&kParagraphEnd, 1);
    });
}
// Counts beyond these come only from damaged data.
constexpr int32 kMaxCount = 1 << 24;
// Outermost tables are met at depth 0, so eight levels (0 to 7) pass and a ninth is refused, which
// bounds the recursion.
constexpr int32 kMaxTableDepth = 8;

// The least stored size of a paragraph (its style's count, its runs' count, its table flag), a
// run (six texts' counts, the point size and its hyperlink source) and a table cell (its
// paragraphs' count).
constexpr int64 kLeastParagraphBytes = 4 + 4 + 2;
constexpr int64 kLeastRunBytes = 6 * 4 + 8 + 4; // six texts, the size, the source
constexpr int64 kLeastCellBytes = 4;

// When reading, count elements of at least that size each must fit in what the stream has left,
// so that damaged data cannot make room for more than it holds.
bool FitsInStream(IPMStream* stream, int64 count, int64 leastBytes)
{
    // The division rounds down: 25 bytes left hold at most 2 paragraphs of 10 bytes, so a count of
    // 3 fails. Writing is not limited here.
    return !stream->IsReading() || count <= (stream->GetLength() - stream->Tell()) / leastBytes;
}

bool XferCount(IPMStream* stream, int32& count)
{
    stream->XferInt32(count);
    return stream->GetStreamState() == IPMStream::kStreamStateGood && count >= 0 && count <= kMaxCount;
}

bool XferParagraphs(IPMStream* stream, std::vector<StoryParagraph>& paragraphs, int32 depth);

bool XferTable(IPMStream* stream, std::shared_ptr<const StoryTable>& table, int32 depth)
{
    int16 present = table ? 1 : 0;
    stream->XferInt16(present);
    if (present == 0)
        return stream->GetStreamState() == IPMStream::kStreamStateGood;
    if (present != 1 || depth >= kMaxTableDepth)
        return false;
    // The table is shared and const, so the work is done on a copy, which takes its place only
    // after the last cell.
    StoryTable copy = table ? *table : StoryTable();
    // The product is taken in 64 bits because two counts within kMaxCount can reach 2^48, far
    // beyond an int32.
    if (!XferCount(stream, copy.rows) || !XferCount(stream, copy.columns) ||
        static_cast<int64>(copy.rows) * copy.columns > kMaxCount ||
        !FitsInStream(stream, static_cast<int64>(copy.rows) * copy.columns, kLeastCellBytes))
        return false;
    if (stream->IsReading())
        copy.cells.assign(static_cast<size_t>(copy.rows) * static_cast<size_t>(copy.columns), {});
    for (std::vector<StoryParagraph>& cell : copy.cells)
        if (!XferParagraphs(stream, cell, depth + 1))
            return false;
    table = std::make_shared<const StoryTable>(std::move(copy));
    return true;
}

bool XferParagraphs(IPMStream* stream, std::vector<StoryParagraph>& paragraphs, int32 depth)
{
    int32 count = static_cast<int32>(paragraphs.size());
    if (!XferCount(stream, count) || !FitsInStream(stream, count, kLeastParagraphBytes))
        return false;
    if (stream->IsReading())
        paragraphs.assign(static_cast<size_t>(count), StoryParagraph());
    for (StoryParagraph& paragraph : paragraphs)
    {
        paragraph.style.ReadWrite(stream);
        int32 runs = static_cast<int32>(paragraph.runs.size());
        if (!XferCount(stream, runs) || !FitsInStream(stream, runs, kLeastRunBytes))
            return false;
        if (stream->IsReading())
            paragraph.runs.assign(static_cast<size_t>(runs), StoryRun());
        for (StoryRun& run : paragraph.runs)
        {
            for (WideString* text : {&run.text, &run.font, &run.fontStyle})
                text->ReadWrite(stream);
            stream->XferReal(run.pointSize);
            for (WideString* text : {&run.hyperlink, &run.changeUser, &run.changeColor})
                text->ReadWrite(stream);
            stream->XferReference(run.hyperlinkSource);
        }
        if (!XferTable(stream, paragraph.table, depth))
            return false;
    }
    return stream->GetStreamState() == IPMStream::kStreamStateGood;
}
} // namespace

void StoryContentImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    if (!stream->IsReading())
    {
        XferParagraphs(stream, fParagraphs, 0);
        return;
    }
    // A read goes into a separate vector, so a failure halfway leaves the paragraphs, and the
    // ranges cached for them, untouched.
    std::vector<StoryParagraph> read;
    if (XferParagraphs(stream, read, 0))
    {
        fParagraphs = std::move(read);
        fSourceRangesGathered = false;
    }
}

std::pair<int32, int32> StoryContentImpl::SourceRange(UID source) const
{
    if (!fSourceRangesGathered)
    {
        fSourceRanges.clear();
        WalkRuns(fParagraphs, [this](const StoryRun* run, int32 position) {
            // Runs without text are left out, so a source whose runs are all empty gets no entry
            // and the answer is (-1, -1).
            if (!run || run->hyperlinkSource == kInvalidUID || run->text.NumUTF16TextChars() == 0)
                return;
            // try_emplace keeps the first run's start, and each later run moves the end. A source
            // with runs at 2 to 5 and 8 to 10 gets (2, 10), the text between them included.
            auto [range, first] = fSourceRanges.try_emplace(run->hyperlinkSource.Get(), position, 0);
            range->second.second = position + run->text.NumUTF16TextChars();
        });
        fSourceRangesGathered = true;
    }
    const auto found = fSourceRanges.find(source.Get());
    return found == fSourceRanges.end() ? std::pair<int32, int32>(-1, -1) : found->second;
}

void WalkRuns(const std::vector<StoryParagraph>& paragraphs,
              const std::function<void(const StoryRun* run, int32 position)>& visit)
{
    int32 position = 0;
    WalkParagraphs(paragraphs, visit, position);
}

WideString PlainTextOf(const std::vector<StoryParagraph>& paragraphs)
{
    WideString text;
    AppendPlainText(text, paragraphs);
    return text;
}

bool StoryContentImpl::InsertText(int32 position, const WideString& text)
{
    static const UTF16TextChar kParagraphEnd = 0x000D;
    const UTF16TextChar* chars = text.GrabUTF16Buffer();
    if (position < 0 ||
        std::find(chars, chars + text.NumUTF16TextChars(), kParagraphEnd) != chars + text.NumUTF16TextChars())
        return false;
    int32 start = 0;
    for (StoryParagraph& paragraph : fParagraphs)
    {
        const int32 length = PlainTextOf({paragraph}).NumUTF16TextChars();
        // Position start + length still belongs to this paragraph. With "abc" and "de", 3 is the
        // end of the first and 4 the start of the second, the extra 1 being the paragraph end.
        if (position > start + length)
        {
            start += length + 1;
            continue;
        }
        // This refuses the whole paragraph, even for a position in its runs, and comes before
        // PreDirty so that nothing has changed.
        if (paragraph.table)
            return false;
        PreDirty();
        fSourceRangesGathered = false;
        // An empty paragraph needs a default run to take the text; back() below also relies on
        // there being one.
        if (paragraph.runs.empty())
            paragraph.runs.emplace_back();
        int32 offset = position - start;
        StoryRun* run = &paragraph.runs.back();
        for (StoryRun& candidate : paragraph.runs)
        {
            const int32 runLength = candidate.text.NumUTF16TextChars();
            // At a boundary between runs the earlier one takes the text: with "ab" and "cd",
            // offset 2 appends to "ab".
            if (offset <= runLength)
            {
                run = &candidate;
                break;
            }
            offset -= runLength;
        }
        run->text.Insert(offset, chars, static_cast<size_t>(text.NumUTF16TextChars()));
        InterfacePtr<ITextModel> model(this, UseDefaultIID());
        if (model)
            model->Replace(position, 0, text);
        return true;
    }
    return false;
}

void StoryContentImpl::SetParagraphs(std::vector<StoryParagraph> paragraphs)
{
    PreDirty();
    fParagraphs = std::move(paragraphs);
    fSourceRangesGathered = false;
    InterfacePtr<ITextModel> text(this, UseDefaultIID());
    // TextModelImpl reports one unit more than its text holds and clamps the count, so this
    // replaces its whole text.
    if (text)
        text->Replace(0, text->GetLength(), PlainTextOf(fParagraphs));
}
} // namespace Host
