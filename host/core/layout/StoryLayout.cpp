/*
 * Turns a story's paragraphs into a flat list of text lines, then shares those lines out among
 * frames. LayOutLines sends each paragraph through SetParagraph, which splits it at forced breaks
 * or into table rows and gives each piece to Wrap. The frame functions work only on line counts
 * and indexes, so the whole story must be laid out before any frame is asked for.
 */
#include "layout/StoryLayout.h"

#include <algorithm>
#include <cstddef>

namespace Host
{
namespace
{
// UTF-8 code points counted, not bytes, so that a line holds as many letters in any script.
size_t CodePoints(const std::string& text)
{
    // UTF-8 continuation bytes have the top bits 10, so counting the other bytes counts one per
    // code point.
    size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The byte offset after n code points (or the end).
size_t OffsetAfter(const std::string& text, size_t n)
{
    // Stops at the first byte of code point n + 1, never inside a character: for "aéb" and n = 2
    // the result is 3, because "é" takes two bytes.
    size_t offset = 0;
    for (size_t seen = 0; offset < text.size(); ++offset)
        if ((static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80 && seen++ == n)
            break;
    return offset;
}

void Wrap(const std::string& text, std::vector<std::string>& lines)
{
    // Empty text still gives one line, from the push after the loop; 200 letters without a space
    // give lines of 80, 80 and 40.
    std::string rest = text;
    while (CodePoints(rest) > kCharactersPerLine)
    {
        const size_t limit = OffsetAfter(rest, kCharactersPerLine);
        // The search includes the character just past the limit, so a word that ends exactly at 80
        // keeps its full line.
        const size_t space = rest.rfind(' ', limit);
        // A space at offset 0 is no use as a break, since it would give an empty line; the text is
        // then cut at the limit.
        const size_t cut = space == std::string::npos || space == 0 ? limit : space;
        lines.push_back(rest.substr(0, cut));
        // Only the one space at the break is dropped; further spaces start the next line.
        rest = rest.substr(cut < rest.size() && rest[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(rest);
}

std::string PlainText(const StoryParagraph& paragraph)
{
    std::string text;
    for (const StoryRun& run : paragraph.runs)
        text += run.text.GetUTF8String();
    return text;
}

void SetParagraph(const StoryParagraph& paragraph, std::vector<std::string>& lines)
{
    if (!paragraph.table)
    {
        // A forced line break (U+2028, 3 bytes) starts a new line.
        const std::string text = PlainText(paragraph);
        size_t start = 0;
        for (size_t at; (at = text.find("\xE2\x80\xA8", start)) != std::string::npos; start = at + 3)
            Wrap(text.substr(start, at - start), lines);
        Wrap(text.substr(start), lines);
        return;
    }
    const StoryTable& table = *paragraph.table;
    for (int32 row = 0; row < table.rows; ++row)
    {
        std::string text;
        for (int32 column = 0; column < table.columns; ++column)
        {
            // Cells are stored row by row: with 3 columns, row 1 and column 2 is cell 5. A cell
            // index past the end of the list reads as an empty cell.
            const size_t cell = static_cast<size_t>(row * table.columns + column);
            std::string cellText;
            for (const StoryParagraph& inner : cell < table.cells.size() ? table.cells[cell]
                                                                         : std::vector<StoryParagraph>())
                cellText += (cellText.empty() ? "" : " ") + PlainText(inner);
            text += (column ? " | " : "") + cellText;
        }
        // A row longer than a line is wrapped like other text, so it can take several lines.
        Wrap(text, lines);
    }
}
} // namespace

std::vector<std::string> LayOutLines(const std::vector<StoryParagraph>& paragraphs)
{
    std::vector<std::string> lines;
    for (const StoryParagraph& paragraph : paragraphs)
        SetParagraph(paragraph, lines);
    return lines;
}

size_t FramesNeeded(size_t lineCount)
{
    // Rounds up: 51 lines need 1 frame, 52 need 2 and 103 need 3.
    return lineCount <= kLinesPerFrame ? 1 : (lineCount + kLinesPerFrame - 1) / kLinesPerFrame;
}

std::vector<std::string> LinesOfFrame(const std::vector<std::string>& lines, size_t frame, size_t frameCount)
{
    const size_t first = frame * kLinesPerFrame;
    if (first >= lines.size() || frame >= frameCount)
        return {};
    const size_t end = frame + 1 == frameCount ? lines.size() : std::min(lines.size(), first + kLinesPerFrame);
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                    lines.begin() + static_cast<std::ptrdiff_t>(end));
}
} // namespace Host
