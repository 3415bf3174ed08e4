/*
 * Turns a list of paragraphs into one ICML text. ModelHyperlinks goes first: it collects the
 * anchors that lie in this story and registers them as known destinations. StoryWriter then walks
 * paragraphs, runs and table cells, appending to the body and counting its position in UTF-16
 * units so that anchors are placed at their offsets. On the way both fill a shared Declarations
 * object with the styles, fonts, destinations and hyperlinks they meet. The document can therefore
 * be put together only after the body is complete, although fonts and styles stand before the
 * story in the output and destinations and hyperlinks after it.
 */
#include "icml/ICMLStoryWriter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HostHyperlinkIDs.h"
#include "IDataBase.h"
#include "IHyperlink.h"
#include "IHyperlinkDestination.h"
#include "IHyperlinkSource.h"
#include "InterfacePtr.h"
#include "hyperlinks/HyperlinkTableImpl.h"
#include "icml/FontNames.h"
#include "text/StoryContentImpl.h"

namespace Host
{
namespace
{
constexpr const char* kStylePrefix = "ParagraphStyle/";

// Escapes for both text and attribute values.
void AppendEscaped(std::string& out, const std::string& utf8)
{
    for (const char c : utf8)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // The cast matters: where char is signed, bytes from 0x80 up are negative and would
            // pass for control characters without it. Control characters other than tab become
            // spaces, line breaks included, since XML 1.0 forbids most of them and a paragraph end
            // is written as a Br element instead.
            out += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? ' ' : c;
        }
    }
}

std::string Escaped(const WideString& text)
{
    std::string out;
    AppendEscaped(out, text.GetUTF8String());
    return out;
}

std::string Escaped(const std::string& text)
{
    std::string out;
    AppendEscaped(out, text);
    return out;
}

// Up to ten significant digits without trailing zeros: 12.0 gives "12" and 10.5 gives "10.5".
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string Hex(uint32 value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

// Tests only for a leading scheme: a letter, then letters, digits, '+', '-' or '.', up to the
// first colon. "mailto:x" passes; "page.html" has no colon, ":x" has an empty scheme and "1a:x"
// starts with a digit, so these fail.
bool IsAbsoluteURL(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    for (size_t i = 0; i < colon; ++i)
    {
        const char c = url[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))))
            return false;
    }
    return true;
}

// What the document declares beside the story, collected while the story is written.
struct Declarations
{
    // Written both as the Self of a declared style and as the style applied to a paragraph, so the
    // full string is kept here, prefix included.
    std::set<std::string> styles;
    std::map<std::string, std::set<std::string>> fonts; // family -> styles ("" = Regular)
    // Destinations written beside the story, and how a hyperlink names each: by URL for a run
    // without a source object, by UID for one of the model.
    std::string destinationElements;
    // The values are complete Destination elements, ready to go into a Hyperlink. The size of this
    // map also numbers the next new destination, so entries must not be removed while writing.
    std::map<std::string, std::string> urlDestinations;
    std::map<UID, std::string> modelDestinations;
    std::vector<std::string> hyperlinks; // the Hyperlink elements, in order of their sources
    std::set<UID> sources;               // the model's sources written so far
    // Counts runs, not distinct URLs; it numbers both the source and its hyperlink.
    int urlSources = 0;
};

// Escapes the name only. The two Self values go in as they are, and the destination must already
// be finished markup, or empty for a hyperlink without one.
std::string HyperlinkElement(const std::string& self, const std::string& name, const std::string& sourceSelf,
                             const std::string& destination)
{
    return "<Hyperlink Self=\"" + self + "\" Name=\"" + Escaped(name) + "\" Source=\"" + sourceSelf +
           "\" Visible=\"false\"><Properties>" + destination + "</Properties></Hyperlink>";
}

std::string ObjectDestination(const std::string& self)
{
    return "<Destination type=\"object\">" + self + "</Destination>";
}

// A list destination has no element of its own beside the story; the text and its key travel
// inside the Hyperlink. The key goes in unescaped, so it must be a plain number.
std::string ListDestination(const std::string& text, const std::string& key)
{
    return "<Destination type=\"list\"><ListItem type=\"string\">" + Escaped(text) +
           "</ListItem><ListItem type=\"long\">" + key + "</ListItem></Destination>";
}

// The key is the UID in decimal while the Self carries it in hexadecimal: UID 26 gives "u1a" in
// the Self and "26" as the key.
std::string AnchorElement(const std::string& self, const PMString& name, bool16 hidden, const std::string& key)
{
    return "<HyperlinkTextDestination Self=\"" + self + "\" Name=\"" + Escaped(name.GetUTF8String()) +
           "\" Hidden=\"" + (hidden ? "true" : "false") + "\" DestinationUniqueKey=\"" + key + "\"/>";
}

// Used for the anchor's element as well as for references to it, so that the two stay identical.
std::string AnchorSelf(UID anchor)
{
    return "HyperlinkTextDestination/u" + Hex(anchor.Get());
}

// An empty self means that the run has no source. The name is kept unescaped and is escaped when a
// piece is written.
struct WrittenSource
{
    std::string self;
    std::string name;
};

// An anchor of the written story, placed at its offset in the story's text.
struct PlacedAnchor
{
    int32 position;
    std::string element;
};

// The hyperlink model of the story's document: what a run's source stands for, written once
// per object. A Self ends in the object's UID in hexadecimal, so the stream that rewrites the
// ICML finds the hyperlink again.
class ModelHyperlinks
{
public:
    ModelHyperlinks(IDataBase* database, UID story, Declarations& declarations)
        : fDataBase(database), fDeclarations(declarations)
    {
        if (!database)
            return;
        for (const UID uid : HyperlinkDestinationsOf(database))
        {
            InterfacePtr<IHyperlinkTextAnchor> anchor(database, uid, IID_IHYPERLINKTEXTANCHOR);
            InterfacePtr<IHyperlinkTextMarker> marker(database, anchor ? anchor->GetTextMarker() : kInvalidUID,
                                                      IID_IHYPERLINKTEXTMARKER);
            InterfacePtr<IHyperlinkDestination> destination(database, uid, IID_IHYPERLINKDESTINATION);
            // The marker must be tested before the anchor is used: without an anchor the marker is
            // looked up with kInvalidUID, and that lookup finding nothing is what keeps GetStory()
            // from being called on a null pointer.
            if (!marker || !destination || anchor->GetStory() != story)
                continue;
            fAnchors.push_back({marker->GetPosition(), AnchorElement(AnchorSelf(uid), destination->GetName(),
                                                                     destination->IsHidden(),
                                                                     std::to_string(uid.Get()))});
            // Registering the anchor now makes DestinationOf return this reference at once, so the
            // anchor is not declared a second time beside the story.
            fDeclarations.modelDestinations[uid] = ObjectDestination(AnchorSelf(uid));
        }
        // AnchorsBefore and NextAnchorPosition look only at the front of what is left, so the list
        // has to be in order of position. The stable sort keeps anchors at the same position in
        // the order in which they were found.
        std::stable_sort(fAnchors.begin(), fAnchors.end(),
                         [](const PlacedAnchor& a, const PlacedAnchor& b) { return a.position < b.position; });
    }

    // The run's source when it is an object of the model, declaring its hyperlink the first
    // time; an empty Self otherwise.
    WrittenSource SourceOf(UID source)
    {
        InterfacePtr<IHyperlinkSource> data(fDataBase, source, IID_IHYPERLINKSOURCE);
        if (!data || fDataBase->GetClass(source) != kHyperlinkTextSourceBoss)
            return WrittenSource();
        WrittenSource written{"HyperlinkTextSource/u" + Hex(source.Get()), data->GetName().GetUTF8String()};
        // Several runs may share one source. All of them get the same Self, but insert() reports a
        // new entry only the first time, so the hyperlink is declared once.
        if (fDeclarations.sources.insert(source).second)
            DeclareHyperlink(data->GetHyperlink(), written.self);
        return written;
    }

    // The anchors not yet written that lie before the position (all with a negative one).
    std::string AnchorsBefore(int32 position)
    {
        std::string out;
        while (fNextAnchor < fAnchors.size() && (position < 0 || fAnchors[fNextAnchor].position < position))
            out += fAnchors[fNextAnchor++].element;
        return out;
    }

    // The next anchor's position, or -1 when none is left.
    int32 NextAnchorPosition() const
    {
        return fNextAnchor < fAnchors.size() ? fAnchors[fNextAnchor].position : -1;
    }

private:
    // DestinationOf runs while the arguments are built and may add a destination element beside
    // the story. A hyperlink without a destination is still written, with empty Properties.
    void DeclareHyperlink(UID uid, const std::string& sourceSelf)
    {
        InterfacePtr<IHyperlink> hyperlink(fDataBase, uid, IID_IHYPERLINK);
        if (!hyperlink)
            return;
        fDeclarations.hyperlinks.push_back(HyperlinkElement("Hyperlink/u" + Hex(uid.Get()),
                                                            hyperlink->GetName().GetUTF8String(), sourceSelf,
                                                            DestinationOf(hyperlink->GetDestination().GetUID())));
    }

    // How a hyperlink names the destination, declaring it beside the story the first time;
    // empty for none.
    std::string DestinationOf(UID uid)
    {
        InterfacePtr<IHyperlinkDestination> destination(fDataBase, uid, IID_IHYPERLINKDESTINATION);
        if (!destination)
            return std::string();
        // Covers the anchors registered by the constructor as well as destinations that an earlier
        // hyperlink has already declared.
        const auto known = fDeclarations.modelDestinations.find(uid);
        if (known != fDeclarations.modelDestinations.end())
            return known->second;
        const std::string key = std::to_string(uid.Get());
        const std::string text = destination->GetDestinationText().GetUTF8String();
        std::string reference;
        switch (destination->GetKind())
        {
        case IHyperlinkDestination::kListDestination:
            reference = ListDestination(text, key);
            break;
        case IHyperlinkDestination::kTextAnchor:
            // An anchor of another story: its place there does not travel.
            fDeclarations.destinationElements +=
                AnchorElement(AnchorSelf(uid), destination->GetName(), destination->IsHidden(), key);
            reference = ObjectDestination(AnchorSelf(uid));
            break;
        default:
        {
            const std::string self = "HyperlinkURLDestination/u" + Hex(uid.Get());
            fDeclarations.destinationElements +=
                "<HyperlinkURLDestination Self=\"" + self + "\" Name=\"" +
                Escaped(destination->GetName().GetUTF8String()) + "\" DestinationURL=\"" + Escaped(text) +
                "\" Hidden=\"" + (destination->IsHidden() ? "true" : "false") + "\" DestinationUniqueKey=\"" +
                key + "\"/>";
            reference = ObjectDestination(self);
        }
        }
        // Remembering the reference keeps the element from being added again when another
        // hyperlink leads to the same destination.
        return fDeclarations.modelDestinations[uid] = reference;
    }

    IDataBase* fDataBase;
    Declarations& fDeclarations;
    std::vector<PlacedAnchor> fAnchors;
    size_t fNextAnchor = 0;
};

// A run's hyperlink given only by its URL (no source object): a destination per URL, a
// source and a hyperlink per run. A URL that is not absolute goes into a list destination,
// "#name" into a text destination, any other into a URL destination.
WrittenSource URLSource(Declarations& declarations, const std::string& url)
{
    const std::string self = "HyperlinkTextSource/" + std::to_string(++declarations.urlSources) + "s";
    auto destination = declarations.urlDestinations.find(url);
    if (destination == declarations.urlDestinations.end())
    {
        // Taken before the new entry is added, hence the 1. The numbering runs across all three
        // kinds of destination, so no two URLs share a key.
        const std::string n = std::to_string(declarations.urlDestinations.size() + 1);
        std::string reference;
        if (url[0] == '#')
        {
            const std::string destinationSelf = "HyperlinkTextDestination/" + n + "d";
            declarations.destinationElements += "<HyperlinkTextDestination Self=\"" + destinationSelf +
                                                "\" Name=\"" + Escaped(url.substr(1)) +
                                                "\" DestinationUniqueKey=\"" + n + "\"/>";
            reference = ObjectDestination(destinationSelf);
        }
        else if (IsAbsoluteURL(url))
        {
            const std::string destinationSelf = "HyperlinkURLDestination/" + n + "d";
            declarations.destinationElements += "<HyperlinkURLDestination Self=\"" + destinationSelf +
                                                "\" Name=\"" + Escaped(url) + "\" DestinationURL=\"" +
                                                Escaped(url) + "\" DestinationUniqueKey=\"" + n + "\"/>";
            reference = ObjectDestination(destinationSelf);
        }
        else
            reference = ListDestination(url, n);
        destination = declarations.urlDestinations.emplace(url, reference).first;
    }
    declarations.hyperlinks.push_back(HyperlinkElement(
        "Hyperlink/" + std::to_string(declarations.urlSources) + "h", url, self, destination->second));
    return {self, url};
}

// Writes the story's markup in a single pass. WriteParagraphs also writes the contents of table
// cells, called again from WriteTable, so the position and the cell depth are kept as members
// across the nested calls. One object serves one story, as its counters are never reset.
class StoryWriter
{
public:
    StoryWriter(Declarations& declarations, UID story, ModelHyperlinks& model)
        : fDeclarations(declarations), fStory(story), fModel(model)
    {
    }

    void WriteParagraphs(const std::vector<StoryParagraph>& paragraphs, std::string& out)
    {
        for (size_t i = 0; i < paragraphs.size(); ++i)
            WriteParagraph(paragraphs[i], i + 1 < paragraphs.size(), out);
    }

private:
    // The more flag tells whether another paragraph follows in the same list. A Br then ends this
    // one; the last paragraph of the story or of a cell gets none.
    void WriteParagraph(const StoryParagraph& paragraph, bool more, std::string& out)
    {
        const int32 start = fPosition;
        const std::string style = paragraph.style.GetUTF8String();
        fDeclarations.styles.insert(style);
        out += "<ParagraphStyleRange AppliedParagraphStyle=\"" + Escaped(style) + "\">";
        if (paragraph.table)
        {
            out += "<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\">";
            // Anchors inside a table are read back at the table's place.
            if (fCellDepth == 0)
                out += fModel.AnchorsBefore(start + PlainTextOf({paragraph}).NumUTF16TextChars() + 1);
            ++fCellDepth;
            WriteTable(*paragraph.table, out);
            --fCellDepth;
            if (more)
                out += "<Br/>";
            out += "</CharacterStyleRange>";
        }
        else if (paragraph.runs.empty())
            // An empty paragraph still needs a range, or it would vanish when read back.
            out += "<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\">" +
                   OwnAnchorsBefore(start + 1) + std::string(more ? "<Br/>" : "") + "</CharacterStyleRange>";
        for (size_t i = 0; i < paragraph.runs.size(); ++i)
            WriteRun(paragraph.runs[i], i + 1 == paragraph.runs.size(), more, out);
        out += "</ParagraphStyleRange>";
        // Computed from start rather than from the current value, because WriteRun also advances
        // fPosition for text in cells. This drops what the cells added. A paragraph at 10 whose
        // plain text counts 3 units puts the next one at 14, the 1 standing for the paragraph's
        // end.
        if (fCellDepth == 0)
            fPosition = start + PlainTextOf({paragraph}).NumUTF16TextChars() + 1;
    }

    // The anchors of the story before the position, when not inside a table.
    std::string OwnAnchorsBefore(int32 position) { return fCellDepth == 0 ? fModel.AnchorsBefore(position) : ""; }

    // Writes the run's formatting, then its text in pieces, cut where an anchor falls inside it.
    // An empty font style or a point size of 0 means not set, and the attribute is left out.
    void WriteRun(const StoryRun& run, bool last, bool more, std::string& out)
    {
        out += "<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\"";
        const std::string fontStyle = run.fontStyle.GetUTF8String();
        if (!fontStyle.empty())
            out += " FontStyle=\"" + Escaped(fontStyle) + "\"";
        if (run.pointSize != 0)
            out += " PointSize=\"" + Number(run.pointSize) + "\"";
        out += ">";
        const std::string font = run.font.GetUTF8String();
        if (!font.empty())
        {
            // A style is recorded only together with a font name; the empty style is kept as such
            // and is shown as Regular in the declarations.
            fDeclarations.fonts[font].insert(fontStyle);
            out +=
                "<Properties><AppliedFont type=\"string\">" + Escaped(font) + "</AppliedFont></Properties>";
        }
        // A source object of the model takes precedence. The run's URL counts only when there is
        // none, so a run does not get two hyperlinks.
        WrittenSource source = fModel.SourceOf(run.hyperlinkSource);
        if (source.self.empty() && !run.hyperlink.IsEmpty())
            source = URLSource(fDeclarations, run.hyperlink.GetUTF8String());
        const UTF16TextChar* units = run.text.GrabUTF16Buffer();
        const int32 length = run.text.NumUTF16TextChars();
        int32 done = 0;
        // The body runs at least once, so an empty run still gets an empty Content. Example:
        // "hello" at position 10 with an anchor at 12. The first pass writes "he"; the second
        // writes the anchor, then "llo".
        do
        {
            out += OwnAnchorsBefore(fPosition + done + 1);
            // The text up to the next anchor inside it, which is written before the rest.
            int32 piece = length - done;
            const int32 next = fCellDepth == 0 ? fModel.NextAnchorPosition() : -1;
            // The lower bound is strict, so a piece cut here has at least one unit and the loop
            // moves on. An anchor exactly at the run's end is left to the next run or, after the
            // last run, to the call below the loop. The -1 for no anchor fails this test too.
            if (next > fPosition + done && next < fPosition + length)
                piece = next - fPosition - done;
            // A piece that would end in a high surrogate takes in the low one as well, since a
            // lone half cannot be turned into valid UTF-8. The anchor then comes after the whole
            // character. The middle condition makes sure that there is a unit left to take.
            if (piece > 0 && piece < length - done && units[done + piece - 1] >= 0xD800 &&
                units[done + piece - 1] < 0xDC00)
                ++piece; // not between the halves of a surrogate pair
            WritePiece(run, WideString(units + done, static_cast<size_t>(piece)), source, out);
            done += piece;
        } while (done < length);
        fPosition += length;
        // Anchors at the paragraph's very end go before the Br; otherwise they would turn up in
        // the next paragraph. This has to follow the advance of fPosition above.
        if (last)
            out += OwnAnchorsBefore(fPosition + 1);
        if (last && more)
            out += "<Br/>";
        out += "</CharacterStyleRange>";
    }

    // Builds from the inside out: Content, then Change, then HyperlinkTextSource around both. When
    // a run is cut by an anchor, its pieces repeat the Self of the source, while tracked pieces
    // each get a new Change Self.
    void WritePiece(const StoryRun& run, const WideString& text, const WrittenSource& source, std::string& out)
    {
        std::string inner = "<Content>" + Escaped(text) + "</Content>";
        // Either a user or a colour is enough to mark the text as inserted.
        if (!run.changeUser.IsEmpty() || !run.changeColor.IsEmpty())
            inner = "<Change Self=\"" + NextSelf("Change") + "\" ChangeType=\"InsertedText\" UserName=\"" +
                    Escaped(run.changeUser) + "\" UserColor=\"" + Escaped(run.changeColor) + "\">" + inner +
                    "</Change>";
        if (!source.self.empty())
            inner = "<HyperlinkTextSource Self=\"" + source.self + "\" Name=\"" + Escaped(source.name) +
                    "\" Hidden=\"false\">" + inner + "</HyperlinkTextSource>";
        out += inner;
    }
    void WriteTable(const StoryTable& table, std::string& out)
    {
        // The name is held locally because a table nested in a cell raises fTables while this one
        // is still being written.
        const std::string self = "Table" + std::to_string(++fTables) + "u" + Hex(fStory.Get());
        out += "<Table Self=\"" + self + "\" HeaderRowCount=\"0\" FooterRowCount=\"0\" BodyRowCount=\"" +
               std::to_string(table.rows) + "\" ColumnCount=\"" + std::to_string(table.columns) + "\">";
        for (int32 row = 0; row < table.rows; ++row)
            out += "<Row Self=\"" + self + "Row" + std::to_string(row) + "\" Name=\"" + std::to_string(row) +
                   "\"/>";
        for (int32 column = 0; column < table.columns; ++column)
            out += "<Column Self=\"" + self + "Column" + std::to_string(column) + "\" Name=\"" +
                   std::to_string(column) + "\"/>";
        for (int32 row = 0; row < table.rows; ++row)
            for (int32 column = 0; column < table.columns; ++column)
            {
                // Cells are stored row by row, but their names put the column first. With 2
                // columns, row 1 and column 0 give index 2 and the name "0:1".
                const size_t index = static_cast<size_t>(row) * static_cast<size_t>(table.columns) +
                                     static_cast<size_t>(column);
                const std::string name = std::to_string(column) + ":" + std::to_string(row);
                out += "<Cell Self=\"" + self + "i" + name + "\" Name=\"" + name +
                       "\" RowSpan=\"1\" ColumnSpan=\"1\">";
                // A table may hold fewer cells than rows times columns; the missing ones are
                // written as empty Cell elements so that the grid stays complete.
                if (index < table.cells.size())
                    WriteParagraphs(table.cells[index], out);
                out += "</Cell>";
            }
        out += "</Table>";
    }

    std::string NextSelf(const char* kind)
    {
        return std::string(kind) + "/" + std::to_string(++fSelves) + "c";
    }

    Declarations& fDeclarations;
    UID fStory;
    ModelHyperlinks& fModel;
    int32 fPosition = 0;  // in the story's text, outside tables
    int32 fCellDepth = 0; // tables being written
    int fTables = 0;
    int fSelves = 0;
};

// "ParagraphStyle/Body" gives "Body"; a style without the prefix is returned unchanged.
std::string StyleName(const std::string& style)
{
    return style.rfind(kStylePrefix, 0) == 0 ? style.substr(std::char_traits<char>::length(kStylePrefix))
                                             : style;
}

// Needs the body to be finished, since fonts and styles are collected while it is written. Both
// containers are sorted, so the output order does not depend on where in the story a font or style
// first appears.
void WriteDeclarations(const Declarations& declarations, std::string& out)
{
    int family = 0;
    for (const auto& [name, styles] : declarations.fonts)
    {
        const std::string familySelf = "FontFamily/" + std::to_string(++family) + "f";
        out += "<FontFamily Self=\"" + familySelf + "\" Name=\"" + Escaped(name) + "\">";
        for (const std::string& style : styles)
        {
            const std::string shown = style.empty() ? "Regular" : style;
            // Gets the style as the run gave it, possibly empty, and not the name shown in its
            // place.
            const std::string postScript = PostScriptNameOf(name, style);
            out += "<Font Self=\"" + familySelf + "Font/" + Escaped(shown) + "\" FontFamily=\"" +
                   Escaped(name) + "\" Name=\"" + Escaped(name + " " + shown) + "\" PostScriptName=\"" +
                   Escaped(postScript) + "\" Status=\"Installed\" FontStyleName=\"" + Escaped(shown) +
                   "\" PlatformName=\"$ID/\"/>";
        }
        out += "</FontFamily>";
    }
    out += "<RootParagraphStyleGroup Self=\"ParagraphStyleGroup/root\">";
    for (const std::string& style : declarations.styles)
        out += "<ParagraphStyle Self=\"" + Escaped(style) + "\" Name=\"" + Escaped(StyleName(style)) + "\"/>";
    out += "</RootParagraphStyleGroup>";
}

} // namespace

std::string WriteICMLStory(const std::vector<StoryParagraph>& paragraphs, UID story, IDataBase* database)
{
    Declarations declarations;
    // Holds a reference to declarations, which must therefore be created first and outlive it. It
    // also has to exist before the body is written, so that the anchors are known when the first
    // hyperlink asks for its destination.
    ModelHyperlinks model(database, story, declarations);
    std::string body;
    StoryWriter(declarations, story, model).WriteParagraphs(paragraphs, body);
    // Anchors placed past the text's end.
    body += model.AnchorsBefore(-1);

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" featureSet=\"513\" "
                      "product=\"8.0(370)\" ?>\n"
                      "<?aid SnippetType=\"InCopyInterchange\"?>\n"
                      "<Document DOMVersion=\"8.0\" Self=\"d\">";
    WriteDeclarations(declarations, out);
    out += "<Story Self=\"u" + Hex(story.Get()) + "\" TrackChanges=\"false\" StoryTitle=\"$ID/\">";
    out += body;
    out += "</Story>";
    // Destinations come before the hyperlinks that refer to them.
    out += declarations.destinationElements;
    for (const std::string& hyperlink : declarations.hyperlinks)
        out += hyperlink;
    out += "</Document>\n";
    return out;
}
} // namespace Host
