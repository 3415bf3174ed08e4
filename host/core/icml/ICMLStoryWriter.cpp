#include "icml/ICMLStoryWriter.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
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

std::string WithoutBlanks(const std::string& text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ')
            out += c;
    return out;
}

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

bool IsAbsoluteURL(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    for (size_t i = 0; i < colon; ++i)
    {
        const char c = url[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' ||
                                                                            c == '-' || c == '.'))))
            return false;
    }
    return true;
}

// What the document declares beside the story, collected while the story is written.
struct Declarations
{
    std::set<std::string> styles;
    std::map<std::string, std::set<std::string>> fonts; // family -> styles ("" = Regular)
    std::map<std::string, int> destinations;            // URL -> number
    std::vector<std::pair<int, std::string>> sources;   // number, URL: one hyperlink each
};

class StoryWriter
{
public:
    StoryWriter(Declarations& declarations, UID story) : fDeclarations(declarations), fStory(story) {}

    void WriteParagraphs(const std::vector<StoryParagraph>& paragraphs, std::string& out)
    {
        for (size_t i = 0; i < paragraphs.size(); ++i)
            WriteParagraph(paragraphs[i], i + 1 < paragraphs.size(), out);
    }

private:
    void WriteParagraph(const StoryParagraph& paragraph, bool more, std::string& out)
    {
        const std::string style = paragraph.style.GetUTF8String();
        fDeclarations.styles.insert(style);
        out += "<ParagraphStyleRange AppliedParagraphStyle=\"" + Escaped(style) + "\">";
        if (paragraph.table)
        {
            out += "<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\">";
            WriteTable(*paragraph.table, out);
            if (more)
                out += "<Br/>";
            out += "</CharacterStyleRange>";
        }
        else if (paragraph.runs.empty())
            // An empty paragraph still needs a range, or it would vanish when read back.
            out += "<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\">" +
                   std::string(more ? "<Br/>" : "") + "</CharacterStyleRange>";
        for (size_t i = 0; i < paragraph.runs.size(); ++i)
            WriteRun(paragraph.runs[i], more && i + 1 == paragraph.runs.size(), out);
        out += "</ParagraphStyleRange>";
    }

    void WriteRun(const StoryRun& run, bool breakAfter, std::string& out)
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
            fDeclarations.fonts[font].insert(fontStyle);
            out += "<Properties><AppliedFont type=\"string\">" + Escaped(font) + "</AppliedFont></Properties>";
        }
        std::string inner = "<Content>" + Escaped(run.text) + "</Content>";
        if (!run.changeUser.IsEmpty())
            inner = "<Change Self=\"" + NextSelf("Change") + "\" ChangeType=\"InsertedText\" UserName=\"" +
                    Escaped(run.changeUser) + "\" UserColor=\"" + Escaped(run.changeColor) + "\">" + inner +
                    "</Change>";
        if (!run.hyperlink.IsEmpty())
        {
            const std::string url = run.hyperlink.GetUTF8String();
            fDeclarations.destinations.emplace(url, static_cast<int>(fDeclarations.destinations.size()) + 1);
            fDeclarations.sources.emplace_back(static_cast<int>(fDeclarations.sources.size()) + 1, url);
            inner = "<HyperlinkTextSource Self=\"HyperlinkTextSource/" +
                    std::to_string(fDeclarations.sources.back().first) + "s" +
                    "\" Name=\"" + Escaped(url) + "\" Hidden=\"false\">" + inner + "</HyperlinkTextSource>";
        }
        out += inner;
        if (breakAfter)
            out += "<Br/>";
        out += "</CharacterStyleRange>";
    }

    void WriteTable(const StoryTable& table, std::string& out)
    {
        const std::string self = "Table" + std::to_string(++fTables) + "u" + Hex(fStory.Get());
        out += "<Table Self=\"" + self + "\" HeaderRowCount=\"0\" FooterRowCount=\"0\" BodyRowCount=\"" +
               std::to_string(table.rows) + "\" ColumnCount=\"" + std::to_string(table.columns) + "\">";
        for (int32 row = 0; row < table.rows; ++row)
            out += "<Row Self=\"" + self + "Row" + std::to_string(row) + "\" Name=\"" + std::to_string(row) + "\"/>";
        for (int32 column = 0; column < table.columns; ++column)
            out += "<Column Self=\"" + self + "Column" + std::to_string(column) + "\" Name=\"" +
                   std::to_string(column) + "\"/>";
        for (int32 row = 0; row < table.rows; ++row)
            for (int32 column = 0; column < table.columns; ++column)
            {
                const size_t index = static_cast<size_t>(row) * static_cast<size_t>(table.columns) +
                                     static_cast<size_t>(column);
                const std::string name = std::to_string(column) + ":" + std::to_string(row);
                out += "<Cell Self=\"" + self + "i" + name + "\" Name=\"" + name +
                       "\" RowSpan=\"1\" ColumnSpan=\"1\">";
                if (index < table.cells.size())
                    WriteParagraphs(table.cells[index], out);
                out += "</Cell>";
            }
        out += "</Table>";
    }

    std::string NextSelf(const char* kind) { return std::string(kind) + "/" + std::to_string(++fSelves) + "c"; }

    Declarations& fDeclarations;
    UID fStory;
    int fTables = 0;
    int fSelves = 0;
};

std::string StyleName(const std::string& style)
{
    return style.rfind(kStylePrefix, 0) == 0 ? style.substr(std::char_traits<char>::length(kStylePrefix)) : style;
}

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
            const std::string postScript =
                WithoutBlanks(name) + (style.empty() ? std::string() : "-" + WithoutBlanks(style));
            out += "<Font Self=\"" + familySelf + "Font/" + Escaped(shown) + "\" FontFamily=\"" + Escaped(name) +
                   "\" Name=\"" + Escaped(name + " " + shown) + "\" PostScriptName=\"" + Escaped(postScript) +
                   "\" Status=\"Installed\" FontStyleName=\"" + Escaped(shown) + "\" PlatformName=\"$ID/\"/>";
        }
        out += "</FontFamily>";
    }
    out += "<RootParagraphStyleGroup Self=\"ParagraphStyleGroup/root\">";
    for (const std::string& style : declarations.styles)
        out += "<ParagraphStyle Self=\"" + Escaped(style) + "\" Name=\"" + Escaped(StyleName(style)) + "\"/>";
    out += "</RootParagraphStyleGroup>";
}

void WriteHyperlinks(const Declarations& declarations, std::string& out)
{
    std::map<std::string, std::string> destinations; // URL -> the Destination property
    for (const auto& [url, number] : declarations.destinations)
    {
        const std::string n = std::to_string(number);
        if (url[0] == '#')
        {
            const std::string self = "HyperlinkTextDestination/" + n + "d";
            out += "<HyperlinkTextDestination Self=\"" + self + "\" Name=\"" + Escaped(url.substr(1)) +
                   "\" DestinationUniqueKey=\"" + n + "\"/>";
            destinations[url] = "<Destination type=\"object\">" + self + "</Destination>";
        }
        else if (IsAbsoluteURL(url))
        {
            const std::string self = "HyperlinkURLDestination/" + n + "d";
            out += "<HyperlinkURLDestination Self=\"" + self + "\" Name=\"" + Escaped(url) + "\" DestinationURL=\"" +
                   Escaped(url) + "\" DestinationUniqueKey=\"" + n + "\"/>";
            destinations[url] = "<Destination type=\"object\">" + self + "</Destination>";
        }
        else
            destinations[url] = "<Destination type=\"list\"><ListItem type=\"string\">" + Escaped(url) +
                                "</ListItem><ListItem type=\"long\">" + n + "</ListItem></Destination>";
    }
    for (const auto& [number, url] : declarations.sources)
    {
        const std::string n = std::to_string(number);
        out += "<Hyperlink Self=\"Hyperlink/" + n + "h\" Name=\"" + Escaped(url) + "\" Source=\"HyperlinkTextSource/" +
               n + "s\" Visible=\"false\"><Properties>" + destinations[url] + "</Properties></Hyperlink>";
    }
}
} // namespace

std::string WriteICMLStory(const std::vector<StoryParagraph>& paragraphs, UID story)
{
    Declarations declarations;
    std::string body;
    StoryWriter(declarations, story).WriteParagraphs(paragraphs, body);

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" featureSet=\"513\" "
                      "product=\"8.0(370)\" ?>\n"
                      "<?aid SnippetType=\"InCopyInterchange\"?>\n"
                      "<Document DOMVersion=\"8.0\" Self=\"d\">";
    WriteDeclarations(declarations, out);
    out += "<Story Self=\"u" + Hex(story.Get()) + "\" TrackChanges=\"false\" StoryTitle=\"$ID/\">";
    out += body;
    out += "</Story>";
    WriteHyperlinks(declarations, out);
    out += "</Document>\n";
    return out;
}
} // namespace Host
