/*
 * Reads ICML text into story paragraphs and, when asked, the hyperlink records that go with them.
 * ReadICMLStory parses the XML, maps hyperlink sources to URLs, collects sources, destinations and
 * hyperlinks, and then lets a StoryWalker go through the Story elements. The collecting has to
 * come before the walk, because the walker looks up each Self in HyperlinkMarks to number the runs
 * and to fill in the anchors' positions. Style and character attributes pass down the recursion as
 * arguments, while the paragraph in progress is the walker's own state. Each table cell gets a
 * walker of its own that shares the marks.
 */
#include "icml/ICMLStoryReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "IHyperlinkDestination.h"
#include "text/StoryContentImpl.h"

namespace Host
{
namespace
{
// Needs a terminated string, not null; pugixml gives an empty string for a missing attribute or
// text, so its values can be passed straight in.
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

// What the enclosing elements have set for the text inside them. It is handed down by value or
// const reference, so a change made for one element ends with that element.
struct CharacterAttributes
{
    WideString font;
    WideString fontStyle;
    double pointSize = 0;
    WideString hyperlink;
    WideString changeUser;
    WideString changeColor;
    UID hyperlinkSource = kInvalidUID;
};

// Decides whether text joins the last run. A field added to CharacterAttributes must be compared
// here and copied in AddText, or text that differs in it is merged.
bool SameAttributes(const StoryRun& run, const CharacterAttributes& a)
{
    return run.font == a.font && run.fontStyle == a.fontStyle && run.pointSize == a.pointSize &&
           run.hyperlink == a.hyperlink && run.changeUser == a.changeUser && run.changeColor == a.changeColor &&
           run.hyperlinkSource == a.hyperlinkSource;
}

// What the walker notes of hyperlinks: the source of a text, an anchor's place. Selfs that the
// document's hyperlink elements do not know are left alone.
struct HyperlinkMarks
{
    ImportedHyperlinks* hyperlinks = nullptr;
    std::map<std::string, size_t> sources;      // Self -> index
    std::map<std::string, size_t> destinations; // Self -> index
};

// Walks the elements of one story (or of one table cell) and collects its paragraphs.
class StoryWalker
{
public:
    // A fixed position (a table cell's walker) is where its anchors are placed: the table's.
    StoryWalker(const std::map<std::string, std::string>& sourceURLs, HyperlinkMarks& marks,
                int32 fixedPosition = -1)
        : fSourceURLs(sourceURLs), fMarks(marks), fFixedPosition(fixedPosition)
    {
    }

    void WalkChildren(const pugi::xml_node& node, const WideString& style, const CharacterAttributes& attributes)
    {
        for (const pugi::xml_node& child : node.children())
            Walk(child, style, attributes);
    }

    // The paragraphs, with the one in progress when it was started.
    std::vector<StoryParagraph> Finish()
    {
        // Something begun since the last paragraph end still counts, even without text: a Br
        // followed by an empty ParagraphStyleRange gives one more, empty paragraph, while a Br at
        // the very end gives none.
        if (fStarted)
        {
            NoteStyle(fLastStyle);
            EndParagraph();
        }
        // The result has at least one paragraph, for a story as for a cell.
        if (fParagraphs.empty())
            fParagraphs.push_back(EmptyParagraph());
        // Moves the paragraphs out, so a walker is finished once.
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
            // A range that names no style takes that of the element around it. It is kept in
            // fLastStyle too, for a last paragraph that never gets text.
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
            // The URL is set even when the caller wants no hyperlink records; the source index
            // below is not, since the marks are empty then.
            if (url != fSourceURLs.end())
                linked.hyperlink = Wide(url->second.c_str());
            const auto source = fMarks.sources.find(node.attribute("Self").value());
            if (source != fMarks.sources.end())
                linked.hyperlinkSource = UID(static_cast<uint32>(source->second + 1));
            WalkChildren(node, style, linked);
        }
        else if (IsNamed(node, "Change"))
        {
            // Deleted text is left out with everything inside it, so its paragraph breaks and
            // anchors do not count either.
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
            // Ends the paragraph even when it has no text, so two Br in a row leave an empty
            // paragraph in the current style.
            NoteStyle(style);
            EndParagraph();
        }
        else if (IsNamed(node, "Table"))
            AddTable(node, style);
        else if (IsNamed(node, "HyperlinkTextDestination"))
            NoteAnchor(node);
        else if (IsNamed(node, "Properties") || IsNamed(node, "Footnote") || IsNamed(node, "Note") ||
                 IsNamed(node, "EndnoteRange") || IsNamed(node, "XMLAttribute"))
            return;
        else
            WalkChildren(node, style, attributes);
    }

    // Takes the enclosing attributes by value and overrides just what the range states: a range
    // with only a PointSize keeps the outer font and font style.
    static CharacterAttributes ApplyCharacterRange(const pugi::xml_node& node, CharacterAttributes attributes)
    {
        if (const pugi::xml_attribute fontStyle = node.attribute("FontStyle"))
            attributes.fontStyle = Wide(fontStyle.value());
        if (const pugi::xml_attribute size = node.attribute("PointSize"))
            attributes.pointSize = size.as_double();
        if (const pugi::xml_attribute font = node.attribute("AppliedFont"))
            attributes.font = Wide(font.value());
        // The font given as an element under Properties is read last and so wins over the
        // attribute.
        const pugi::xml_node font = node.child("Properties").child("AppliedFont");
        if (font)
            attributes.font = Wide(font.text().get());
        return attributes;
    }

    void AddContent(const pugi::xml_node& node, const WideString& style, const CharacterAttributes& attributes)
    {
        for (const pugi::xml_node& part : node.children())
        {
            // Text can come in several parts, plain or CDATA. Parts with the same attributes end
            // up in one run.
            if (part.type() != pugi::node_pcdata && part.type() != pugi::node_cdata)
                continue;
            const char* text = part.value();
            const char* piece = text;
            for (const char* at = text;; ++at)
            {
                // The terminator counts as an end as well, so the last piece is added without
                // closing its paragraph. A text of a, line feed, b closes the paragraph with a and
                // leaves b in progress for what follows.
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
        // An empty piece starts nothing; otherwise a break at the end of a Content would leave an
        // extra empty paragraph.
        if (utf8.empty())
            return;
        // A table has its paragraph to itself: text, table, text in one range becomes three
        // paragraphs.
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
            run.hyperlinkSource = attributes.hyperlinkSource;
            fCurrent.runs.push_back(std::move(run));
        }
        fCurrent.runs.back().text.Append(Wide(utf8.c_str()));
    }

    void AddTable(const pugi::xml_node& node, const WideString& style)
    {
        // Done before the cells are walked, so that Position() there already counts the ended
        // paragraph and its break.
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
        // The larger of the declared and the counted size is taken: BodyRowCount 2 with three Row
        // elements gives 3 rows. Negative sizes become 0.
        table->rows = std::max(std::max(rows, rowElements), 0);
        table->columns = std::max(std::max(columns, columnElements), 0);
        // Multiplied in 64 bits, as the product may not fit in 32. A table of 2000 by 600 has
        // 1200000 cells, over the limit of 1048576, and is kept as an empty table of 0 by 0, whose
        // cells are all skipped below.
        if (static_cast<int64>(table->rows) * table->columns > kMaxCells)
            table->rows = table->columns = 0;
        // Each cell starts with one empty paragraph, so a cell that the text leaves out is still
        // valid.
        table->cells.assign(static_cast<size_t>(table->rows) * static_cast<size_t>(table->columns),
                            std::vector<StoryParagraph>{EmptyParagraph()});
        int32 next = 0;
        for (const pugi::xml_node& cell : node.children("Cell"))
        {
            // Without a usable name, cells fill the rows from left to right: with 3 columns the
            // fifth cell (next is 4) goes to column 1, row 1. The max avoids a division by zero in
            // a table without columns.
            int32 column = next % std::max(table->columns, 1), row = next / std::max(table->columns, 1);
            ++next;
            if (const pugi::xml_attribute name = cell.attribute("Name"))
            {
                int parsedColumn = -1, parsedRow = -1;
                // The name gives the column first, then the row: 2:1 in a table of 3 columns is
                // cell 1 * 3 + 2 = 5.
                if (std::sscanf(name.value(), "%d:%d", &parsedColumn, &parsedRow) == 2)
                    column = parsedColumn, row = parsedRow;
            }
            // Names come from the text, so they are checked before they index the cells.
            if (row < 0 || column < 0 || row >= table->rows || column >= table->columns)
                continue;
            // Anchors in a cell get the table's place, as cell text has no offset of its own in
            // the story; in a nested table the outermost place is passed on. fCurrent does not
            // hold the table yet, so Position() is where the table begins.
            StoryWalker cellWalker(fSourceURLs, fMarks, fFixedPosition >= 0 ? fFixedPosition : Position());
            // Cells start from the normal style and plain attributes: a range or hyperlink around
            // the table does not reach into them.
            cellWalker.WalkChildren(cell, Wide(kNormalStyle), CharacterAttributes());
            table->cells[static_cast<size_t>(row * table->columns + column)] = cellWalker.Finish();
        }
        fStarted = true;
        NoteStyle(style);
        fCurrent.table = std::move(table);
    }

    // The first style noted for a paragraph stays until EndParagraph, so a later range with
    // another style does not change a paragraph already begun.
    void NoteStyle(const WideString& style)
    {
        if (!fStyleSet)
        {
            fCurrent.style = style;
            fStyleSet = true;
        }
    }

    // Where the next character goes in the story's plain text.
    int32 Position() const { return fDoneLength + PlainTextOf({fCurrent}).NumUTF16TextChars(); }

    void NoteAnchor(const pugi::xml_node& node)
    {
        // Finds just what CollectHyperlinks has recorded, so nothing happens when no hyperlinks
        // were asked for.
        const auto found = fMarks.destinations.find(node.attribute("Self").value());
        if (found != fMarks.destinations.end() && fMarks.hyperlinks)
            fMarks.hyperlinks->destinations[found->second].position =
                fFixedPosition >= 0 ? fFixedPosition : Position();
    }

    void EndParagraph()
    {
        // The added 1 is the paragraph break: after abc the next paragraph begins at 4.
        fDoneLength += PlainTextOf({fCurrent}).NumUTF16TextChars() + 1;
        fParagraphs.push_back(std::move(fCurrent));
        // A moved-from paragraph has no dependable content, so a new one is put in its place.
        // fLastStyle is kept, as the range around it may go on.
        fCurrent = StoryParagraph();
        fStyleSet = false;
        fStarted = false;
    }

    // Held by reference: the map and the marks must outlive the walker and the cell walkers it
    // makes.
    const std::map<std::string, std::string>& fSourceURLs;
    HyperlinkMarks& fMarks;
    const int32 fFixedPosition;
    int32 fDoneLength = 0;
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
    // An anchor becomes a link within the document, # and its name.
    for (const pugi::xml_node& destination : document.children("HyperlinkTextDestination"))
        destinations[destination.attribute("Self").value()] = std::string("#") + destination.attribute("Name").value();
    std::map<std::string, std::string> sources;
    for (const pugi::xml_node& hyperlink : document.children("Hyperlink"))
    {
        // The destination may be an element under Properties or an attribute of the hyperlink; the
        // element is preferred.
        const pugi::xml_node destination = hyperlink.child("Properties").child("Destination");
        std::string target = destination ? destination.text().get() : hyperlink.attribute("Destination").value();
        std::string url;
        if (destination && std::strcmp(destination.attribute("type").value(), "list") == 0)
        {
            // A destination of type list carries its target itself, and the first item of type
            // string is taken as the URL.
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
        // A destination that was not found leaves an empty URL. When several hyperlinks name one
        // source, the last one counts.
        sources[hyperlink.attribute("Source").value()] = url;
    }
    return sources;
}

// Every element of that name under the node, in document order.
std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, const char* name)
{
    struct Finder : pugi::xml_tree_walker
    {
        const char* name;
        std::vector<pugi::xml_node> found;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0)
                found.push_back(node);
            // True tells pugixml to go on with the traversal; false would end it at the first
            // match.
            return true;
        }
    } finder;
    finder.name = name;
    pugi::xml_node start = root;
    start.traverse(finder);
    // A member of a local object is not moved by itself on return, hence the explicit move.
    return std::move(finder.found);
}

size_t AddDestination(HyperlinkMarks& marks, const pugi::xml_node& node, int32 kind, const char* text)
{
    const std::string self = node.attribute("Self").value();
    const auto known = marks.destinations.find(self);
    // URL destinations and anchors share this map, so a Self already recorded keeps its first
    // entry and index.
    if (known != marks.destinations.end())
        return known->second;
    ImportedHyperlinkDestination destination;
    destination.self = self;
    destination.name = Wide(node.attribute("Name").value());
    destination.kind = kind;
    destination.text = Wide(text);
    destination.hidden = std::strcmp(node.attribute("Hidden").value(), "true") == 0;
    marks.hyperlinks->destinations.push_back(std::move(destination));
    return marks.destinations[self] = marks.hyperlinks->destinations.size() - 1;
}

// The sources, destinations and hyperlinks of the document; a Self seen again is the first.
void CollectHyperlinks(const pugi::xml_node& document, HyperlinkMarks& marks)
{
    // marks.hyperlinks must be set. Sources and destinations are collected before the hyperlinks,
    // which refer to them by Self.
    ImportedHyperlinks& out = *marks.hyperlinks;
    // Sources, like anchors further down, sit inside the story text, so the whole tree is
    // searched; URL destinations are read as direct children of the document.
    for (const pugi::xml_node& source : ElementsNamed(document, "HyperlinkTextSource"))
    {
        const std::string self = source.attribute("Self").value();
        if (marks.sources.count(self))
            continue;
        out.sources.push_back({self, Wide(source.attribute("Name").value())});
        marks.sources[self] = out.sources.size() - 1;
    }
    for (const pugi::xml_node& destination : document.children("HyperlinkURLDestination"))
        AddDestination(marks, destination, IHyperlinkDestination::kURLDestination,
                       destination.attribute("DestinationURL").value());
    for (const pugi::xml_node& anchor : ElementsNamed(document, "HyperlinkTextDestination"))
        AddDestination(marks, anchor, IHyperlinkDestination::kTextAnchor, anchor.attribute("Name").value());
    for (const pugi::xml_node& element : document.children("Hyperlink"))
    {
        ImportedHyperlink hyperlink;
        hyperlink.name = Wide(element.attribute("Name").value());
        const auto source = marks.sources.find(element.attribute("Source").value());
        // A Self that is not known leaves the index at -1. The hyperlink is still recorded, and
        // CreateStoryHyperlinks passes over one without a source.
        if (source != marks.sources.end())
            hyperlink.source = static_cast<int32>(source->second);
        const pugi::xml_node destination = element.child("Properties").child("Destination");
        if (destination && std::strcmp(destination.attribute("type").value(), "list") == 0)
        {
            // A destination written inside the hyperlink has no Self. It is not entered in the
            // marks, so no other hyperlink can share it, and it takes the hyperlink's name.
            ImportedHyperlinkDestination inline_;
            inline_.name = hyperlink.name;
            inline_.kind = IHyperlinkDestination::kListDestination;
            inline_.hidden = true;
            for (const pugi::xml_node& item : destination.children("ListItem"))
                if (std::strcmp(item.attribute("type").value(), "string") == 0)
                {
                    inline_.text = Wide(item.text().get());
                    break;
                }
            out.destinations.push_back(std::move(inline_));
            hyperlink.destination = static_cast<int32>(out.destinations.size() - 1);
        }
        else
        {
            const std::string target = destination ? destination.text().get() : element.attribute("Destination").value();
            const auto found = marks.destinations.find(target);
            if (found != marks.destinations.end())
                hyperlink.destination = static_cast<int32>(found->second);
        }
        out.hyperlinks.push_back(std::move(hyperlink));
    }
}

// Searches the raw bytes before parsing, so a mark inside a comment or CDATA section refuses the
// text as well.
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

bool ReadICMLStory(const char* bytes, size_t length, std::vector<StoryParagraph>& out,
                   ImportedHyperlinks* hyperlinks)
{
    // Both results are emptied first, so a failed read leaves nothing of an earlier one.
    out.clear();
    if (hyperlinks)
        *hyperlinks = ImportedHyperlinks();
    if (!bytes || DeclaresDocumentType(bytes, length))
        return false;
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed =
        xml.load_buffer(bytes, length, (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_pi, pugi::encoding_utf8);
    const pugi::xml_node document = xml.document_element();
    // pugixml can leave a partial tree after an error, so the parse result is tested as well as
    // the root's name.
    if (!parsed || !IsNamed(document, "Document"))
        return false;
    const std::map<std::string, std::string> sourceURLs = CollectSourceURLs(document);
    HyperlinkMarks marks;
    marks.hyperlinks = hyperlinks;
    if (hyperlinks)
        CollectHyperlinks(document, marks);
    // One walker takes the Story elements in turn, so anchor positions count on from one to the
    // next. A document without a Story is no failure: it gives one empty paragraph.
    StoryWalker walker(sourceURLs, marks);
    for (const pugi::xml_node& story : document.children("Story"))
        walker.WalkChildren(story, Wide(kNormalStyle), CharacterAttributes());
    out = walker.Finish();
    return true;
}
} // namespace Host
