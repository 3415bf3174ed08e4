#include "icml/ICMLStoryReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace Host
{
namespace
{
WideString Wide(const char* utf8)
{
    WideString text;
    text.SetUTF8(utf8, std::strlen(utf8));
    return text;
}

// What a paragraph without a style of its own has (an empty story, an empty cell).
constexpr const char* kNormalStyle = "ParagraphStyle/$ID/NormalParagraphStyle";

StoryParagraph EmptyParagraph()
{
    StoryParagraph paragraph;
    paragraph.style = Wide(kNormalStyle);
    return paragraph;
}

bool IsNamed(const pugi::xml_node& node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

struct CharacterAttributes
{
    WideString font;
    WideString fontStyle;
    double pointSize = 0;
    WideString hyperlink;
    WideString changeUser;
    WideString changeColor;
};

bool SameAttributes(const StoryRun& run, const CharacterAttributes& a)
{
    return run.font == a.font && run.fontStyle == a.fontStyle && run.pointSize == a.pointSize &&
           run.hyperlink == a.hyperlink && run.changeUser == a.changeUser && run.changeColor == a.changeColor;
}

// Walks the elements of one story (or of one table cell) and collects its paragraphs.
class StoryWalker
{
public:
    explicit StoryWalker(const std::map<std::string, std::string>& sourceURLs) : fSourceURLs(sourceURLs) {}

    void WalkChildren(const pugi::xml_node& node, const WideString& style, const CharacterAttributes& attributes)
    {
        for (const pugi::xml_node& child : node.children())
            Walk(child, style, attributes);
    }

    // The paragraphs, with the one in progress when it was started.
    std::vector<StoryParagraph> Finish()
    {
        if (fStarted)
        {
            NoteStyle(fLastStyle);
            EndParagraph();
        }
        if (fParagraphs.empty())
            fParagraphs.push_back(EmptyParagraph());
        return std::move(fParagraphs);
    }

private:
    void Walk(const pugi::xml_node& node, const WideString& style, const CharacterAttributes& attributes)
    {
        if (node.type() != pugi::node_element)
            return;
        if (IsNamed(node, "ParagraphStyleRange"))
        {
            fStarted = true;
            const pugi::xml_attribute applied = node.attribute("AppliedParagraphStyle");
            fLastStyle = applied ? Wide(applied.value()) : style;
            WalkChildren(node, fLastStyle, attributes);
        }
        else if (IsNamed(node, "CharacterStyleRange"))
        {
            fStarted = true;
            fLastStyle = style;
            WalkChildren(node, style, ApplyCharacterRange(node, attributes));
        }
        else if (IsNamed(node, "HyperlinkTextSource"))
        {
            CharacterAttributes linked = attributes;
            const auto url = fSourceURLs.find(node.attribute("Self").value());
            if (url != fSourceURLs.end())
                linked.hyperlink = Wide(url->second.c_str());
            WalkChildren(node, style, linked);
        }
        else if (IsNamed(node, "Change"))
        {
            if (std::strcmp(node.attribute("ChangeType").value(), "DeletedText") == 0)
                return;
            CharacterAttributes changed = attributes;
            changed.changeUser = Wide(node.attribute("UserName").value());
            changed.changeColor = Wide(node.attribute("UserColor").value());
            WalkChildren(node, style, changed);
        }
        else if (IsNamed(node, "Content"))
            AddContent(node, style, attributes);
        else if (IsNamed(node, "Br"))
        {
            NoteStyle(style);
            EndParagraph();
        }
        else if (IsNamed(node, "Table"))
            AddTable(node, style);
        else if (IsNamed(node, "Properties") || IsNamed(node, "Footnote") || IsNamed(node, "Note") ||
                 IsNamed(node, "EndnoteRange") || IsNamed(node, "HyperlinkTextDestination") ||
                 IsNamed(node, "XMLAttribute"))
            return;
        else
            WalkChildren(node, style, attributes);
    }

    static CharacterAttributes ApplyCharacterRange(const pugi::xml_node& node, CharacterAttributes attributes)
    {
        if (const pugi::xml_attribute fontStyle = node.attribute("FontStyle"))
            attributes.fontStyle = Wide(fontStyle.value());
        if (const pugi::xml_attribute size = node.attribute("PointSize"))
            attributes.pointSize = size.as_double();
        if (const pugi::xml_attribute font = node.attribute("AppliedFont"))
            attributes.font = Wide(font.value());
        const pugi::xml_node font = node.child("Properties").child("AppliedFont");
        if (font)
            attributes.font = Wide(font.text().get());
        return attributes;
    }

    void AddContent(const pugi::xml_node& node, const WideString& style, const CharacterAttributes& attributes)
    {
        for (const pugi::xml_node& part : node.children())
        {
            if (part.type() != pugi::node_pcdata && part.type() != pugi::node_cdata)
                continue;
            const char* text = part.value();
            const char* piece = text;
            for (const char* at = text;; ++at)
            {
                if (*at == '\r' || *at == '\n' || *at == '\0')
                {
                    AddText(std::string(piece, static_cast<size_t>(at - piece)), style, attributes);
                    if (*at == '\0')
                        break;
                    NoteStyle(style);
                    EndParagraph();
                    piece = at + 1;
                }
            }
        }
    }

    void AddText(const std::string& utf8, const WideString& style, const CharacterAttributes& attributes)
    {
        if (utf8.empty())
            return;
        if (fCurrent.table)
            EndParagraph();
        fStarted = true;
        NoteStyle(style);
        if (fCurrent.runs.empty() || !SameAttributes(fCurrent.runs.back(), attributes))
        {
            StoryRun run;
            run.font = attributes.font;
            run.fontStyle = attributes.fontStyle;
            run.pointSize = attributes.pointSize;
            run.hyperlink = attributes.hyperlink;
            run.changeUser = attributes.changeUser;
            run.changeColor = attributes.changeColor;
            fCurrent.runs.push_back(std::move(run));
        }
        fCurrent.runs.back().text.Append(Wide(utf8.c_str()));
    }

    void AddTable(const pugi::xml_node& node, const WideString& style)
    {
        if (!fCurrent.runs.empty() || fCurrent.table)
            EndParagraph();
        auto table = std::make_shared<StoryTable>();
        int32 rows = node.attribute("HeaderRowCount").as_int() + node.attribute("BodyRowCount").as_int() +
                     node.attribute("FooterRowCount").as_int();
        int32 columns = node.attribute("ColumnCount").as_int();
        int32 rowElements = 0, columnElements = 0;
        for (const pugi::xml_node& child : node.children())
        {
            rowElements += IsNamed(child, "Row") ? 1 : 0;
            columnElements += IsNamed(child, "Column") ? 1 : 0;
        }
        // Sizes beyond what a page can hold come only from damaged text.
        constexpr int32 kMaxCells = 1 << 20;
        table->rows = std::max(std::max(rows, rowElements), 0);
        table->columns = std::max(std::max(columns, columnElements), 0);
        if (static_cast<int64>(table->rows) * table->columns > kMaxCells)
            table->rows = table->columns = 0;
        table->cells.assign(static_cast<size_t>(table->rows) * static_cast<size_t>(table->columns),
                            std::vector<StoryParagraph>{EmptyParagraph()});
        int32 next = 0;
        for (const pugi::xml_node& cell : node.children("Cell"))
        {
            int32 column = next % std::max(table->columns, 1), row = next / std::max(table->columns, 1);
            ++next;
            if (const pugi::xml_attribute name = cell.attribute("Name"))
            {
                int parsedColumn = -1, parsedRow = -1;
                if (std::sscanf(name.value(), "%d:%d", &parsedColumn, &parsedRow) == 2)
                    column = parsedColumn, row = parsedRow;
            }
            if (row < 0 || column < 0 || row >= table->rows || column >= table->columns)
                continue;
            StoryWalker cellWalker(fSourceURLs);
            cellWalker.WalkChildren(cell, Wide(kNormalStyle), CharacterAttributes());
            table->cells[static_cast<size_t>(row * table->columns + column)] = cellWalker.Finish();
        }
        fStarted = true;
        NoteStyle(style);
        fCurrent.table = std::move(table);
    }

    void NoteStyle(const WideString& style)
    {
        if (!fStyleSet)
        {
            fCurrent.style = style;
            fStyleSet = true;
        }
    }

    void EndParagraph()
    {
        fParagraphs.push_back(std::move(fCurrent));
        fCurrent = StoryParagraph();
        fStyleSet = false;
        fStarted = false;
    }

    const std::map<std::string, std::string>& fSourceURLs;
    std::vector<StoryParagraph> fParagraphs;
    StoryParagraph fCurrent;
    // The style of the last range begun: an unfinished last paragraph's.
    WideString fLastStyle = Wide(kNormalStyle);
    bool fStyleSet = false;
    bool fStarted = false;
};

// Hyperlink source Self -> URL, through the hyperlinks and their destinations.
std::map<std::string, std::string> CollectSourceURLs(const pugi::xml_node& document)
{
    std::map<std::string, std::string> destinations;
    for (const pugi::xml_node& destination : document.children("HyperlinkURLDestination"))
        destinations[destination.attribute("Self").value()] = destination.attribute("DestinationURL").value();
    for (const pugi::xml_node& destination : document.children("HyperlinkTextDestination"))
        destinations[destination.attribute("Self").value()] = std::string("#") + destination.attribute("Name").value();
    std::map<std::string, std::string> sources;
    for (const pugi::xml_node& hyperlink : document.children("Hyperlink"))
    {
        const pugi::xml_node destination = hyperlink.child("Properties").child("Destination");
        std::string target = destination ? destination.text().get() : hyperlink.attribute("Destination").value();
        std::string url;
        if (destination && std::strcmp(destination.attribute("type").value(), "list") == 0)
        {
            for (const pugi::xml_node& item : destination.children("ListItem"))
                if (std::strcmp(item.attribute("type").value(), "string") == 0)
                {
                    url = item.text().get();
                    break;
                }
        }
        else
        {
            const auto found = destinations.find(target);
            if (found != destinations.end())
                url = found->second;
        }
        sources[hyperlink.attribute("Source").value()] = url;
    }
    return sources;
}

bool DeclaresDocumentType(const char* bytes, size_t length)
{
    static const char* const kMarks[] = {"<!DOCTYPE", "<!ENTITY", "<!doctype", "<!entity"};
    const std::string_view text(bytes, length);
    for (const char* mark : kMarks)
        if (text.find(mark) != std::string_view::npos)
            return true;
    return false;
}
} // namespace

bool ReadICMLStory(const char* bytes, size_t length, std::vector<StoryParagraph>& out)
{
    out.clear();
    if (!bytes || DeclaresDocumentType(bytes, length))
        return false;
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed =
        xml.load_buffer(bytes, length, (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_pi, pugi::encoding_utf8);
    const pugi::xml_node document = xml.document_element();
    if (!parsed || !IsNamed(document, "Document"))
        return false;
    const std::map<std::string, std::string> sourceURLs = CollectSourceURLs(document);
    StoryWalker walker(sourceURLs);
    for (const pugi::xml_node& story : document.children("Story"))
        walker.WalkChildren(story, Wide(kNormalStyle), CharacterAttributes());
    out = walker.Finish();
    return true;
}
} // namespace Host
