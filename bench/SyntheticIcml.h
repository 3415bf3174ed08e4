/*
 * Builds an ICML document in memory by putting numbered copies of one paragraph group between a
 * fixed head and a fixed tail until a requested size is reached. The head leaves its Document and
 * Story elements open and the tail closes them, so only MakeSyntheticIcml gives a complete
 * document, while AppendIcmlParagraphs adds a fragment. The group number runs through the ids and
 * some of the text, and the tail's hyperlink refers to the source in group 1. Nothing is random or
 * kept between calls, so the same size gives the same bytes.
 */
#pragma once
// Synthetic ICML as the host's export writes it, for the benchmarks of its readers and rewriters.
#include <cstdio>
#include <string>

namespace SyntheticIcml
{
// Ends inside the open Story element, where the paragraph groups follow. An element opened here
// and not closed needs its end tag in the tail of MakeSyntheticIcml. Being inline, the array can
// sit in a header that several sources include.
inline const char kIcmlHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" featureSet=\"257\" product=\"21.0(55)\" ?>\n"
    "<?aid SnippetType=\"InCopyInterchange\"?>\n"
    "<Document DOMVersion=\"21.0\" Self=\"d\">\n"
    "<FontFamily Self=\"di2\" Name=\"Minion Pro\">\n"
    "<Font Self=\"di2FontnMinion Pro Regular\" FontFamily=\"Minion Pro\" Name=\"Minion Pro Regular\" "
    "PostScriptName=\"MinionPro-Regular\" Status=\"Installed\" FontStyleName=\"Regular\" "
    "FontType=\"OpenTypeCFF\" "
    "WritingScript=\"0\" FullName=\"Minion Pro\" FullNameNative=\"Minion Pro\" "
    "FontStyleNameNative=\"Regular\" "
    "PlatformName=\"$ID/\" Version=\"Version 2.112;PS 2.000;hotconv 1.0.70;makeotf.lib2.5.5900\" />\n"
    "</FontFamily>\n"
    "<Story Self=\"u1a4\" UserText=\"true\" IsEndnoteStory=\"false\" AppliedTOCStyle=\"n\" "
    "TrackChanges=\"false\" "
    "StoryTitle=\"$ID/\" AppliedNamedGrid=\"n\">\n"
    "<StoryPreference OpticalMarginAlignment=\"false\" OpticalMarginSize=\"12\" FrameType=\"TextFrameType\" "
    "StoryOrientation=\"Horizontal\" StoryDirection=\"LeftToRightDirection\" />\n";

// One paragraph group with text, breaks, a hyperlink source, a small table, a comment and a
// CDATA section; numbered so that no two are alike.
inline void AppendIcmlParagraphs(std::string& out, int n)
{
    // Has to hold a whole group with its numbers and the terminating null. snprintf cuts off
    // longer text without failing, which would leave elements unclosed, so check the size when the
    // group grows.
    char buffer[8192];
    // The format has fourteen %d and needs as many arguments, all n; a literal percent sign would
    // have to be doubled. For n = 7 the hyperlink source is htss-7 and the table ut7, with cells
    // ut7i0 to ut7i3. Row 1 and column 1 carry no single size, while row 0 and column 0 do. The
    // CDATA text holds bare <, > and && that a reader must not take for markup. The hex escapes
    // are the UTF-8 bytes of curly quotes; each ends where the next character is not a hex digit.
    std::snprintf(
        buffer, sizeof buffer,
        "<ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/$ID/NormalParagraphStyle\">\n"
        "\t<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\" "
        "FontStyle=\"Regular\" PointSize=\"11\">\n"
        "\t\t<Content>Paragraph %d: Lorem ipsum dolor sit amet, consectetur adipiscing elit &amp; sed do "
        "eiusmod tempor incididunt ut labore et dolore magna aliqua.</Content>\n"
        "\t\t<Br />\n"
        "\t\t<Content>Ut enim ad minim veniam, quis nostrud exercitation \xE2\x80\x9Cullamco\xE2\x80\x9D "
        "laboris "
        "nisi ut aliquip ex ea commodo consequat.</Content>\n"
        "\t</CharacterStyleRange>\n"
        "\t<HyperlinkTextSource Self=\"htss-%d\" Name=\"Hyperlink %d\" Hidden=\"false\" "
        "AppliedCharacterStyle=\"n\">\n"
        "\t\t<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/Link\" Underline=\"true\">\n"
        "\t\t\t<Content>see the report</Content>\n"
        "\t\t</CharacterStyleRange>\n"
        "\t</HyperlinkTextSource>\n"
        "\t<!-- table %d -->\n"
        "\t<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\">\n"
        "\t\t<Table Self=\"ut%d\" HeaderRowCount=\"0\" FooterRowCount=\"0\" BodyRowCount=\"2\" "
        "ColumnCount=\"2\" "
        "AppliedTableStyle=\"TableStyle/$ID/[Basic Table]\" TableDirection=\"LeftToRightDirection\">\n"
        "\t\t\t<Row Self=\"ut%dRow0\" Name=\"0\" SingleRowHeight=\"14.4\" MinimumHeight=\"3\" />\n"
        "\t\t\t<Row Self=\"ut%dRow1\" Name=\"1\" MinimumHeight=\"3\" />\n"
        "\t\t\t<Column Self=\"ut%dColumn0\" Name=\"0\" SingleColumnWidth=\"120\" />\n"
        "\t\t\t<Column Self=\"ut%dColumn1\" Name=\"1\" />\n"
        "\t\t\t<Cell Self=\"ut%di0\" Name=\"0:0\" RowSpan=\"1\" ColumnSpan=\"1\" "
        "AppliedCellStyle=\"CellStyle/$ID/[None]\" AppliedCellStylePriority=\"0\">\n"
        "\t\t\t\t<ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/$ID/NormalParagraphStyle\">"
        "<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\">"
        "<Content>Cell A%d</Content></CharacterStyleRange></ParagraphStyleRange>\n"
        "\t\t\t</Cell>\n"
        "\t\t\t<Cell Self=\"ut%di1\" Name=\"1:0\" RowSpan=\"1\" ColumnSpan=\"1\" "
        "AppliedCellStyle=\"CellStyle/$ID/[None]\" AppliedCellStylePriority=\"0\" />\n"
        "\t\t\t<Cell Self=\"ut%di2\" Name=\"0:1\" RowSpan=\"1\" ColumnSpan=\"1\" "
        "AppliedCellStyle=\"CellStyle/$ID/[None]\" AppliedCellStylePriority=\"0\" />\n"
        "\t\t\t<Cell Self=\"ut%di3\" Name=\"1:1\" RowSpan=\"1\" ColumnSpan=\"1\" "
        "AppliedCellStyle=\"CellStyle/$ID/[None]\" AppliedCellStylePriority=\"0\" />\n"
        "\t\t</Table>\n"
        "\t</CharacterStyleRange>\n"
        "\t<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/Code\">\n"
        "\t\t<Content><![CDATA[if (a < b && c > d) { return \"<none>\"; }]]></Content>\n"
        "\t</CharacterStyleRange>\n"
        "</ParagraphStyleRange>\n"
        "<Br />\n",
        n, n, n, n, n, n, n, n, n, n, n, n, n, n);
    // Appends up to the terminating null, after whatever out already holds.
    out += buffer;
}

// A document of at least that size: the head with a font whose platform name is left empty,
// paragraph groups with tables (half their rows and columns without sizes), a list hyperlink.
inline std::string MakeSyntheticIcml(size_t size)
{
    std::string document = kIcmlHead;
    // Made before the groups because its length counts towards the size. Its Source is htss-1, so
    // the numbering must start at 1 for the hyperlink to find its text.
    const std::string tail =
        "</Story>\n"
        "<Hyperlink Self=\"uf-1\" Name=\"report\" Source=\"htss-1\" Visible=\"false\" "
        "DestinationUniqueKey=\"1\">\n<Properties>\n<BorderColor type=\"enumeration\">Black"
        "</BorderColor>\n<Destination type=\"list\"><ListItem type=\"string\">reports/q1.pdf"
        "</ListItem></Destination>\n</Properties>\n</Hyperlink>\n</Document>\n";
    // Stops at the first group that brings head, groups and tail to the size, so the result
    // exceeds it by less than one group: for 1048576 bytes, by less than the 8192 of the group's
    // buffer. If head and tail alone reach the size, no group is added and the hyperlink has no
    // source in the document.
    for (int n = 1; document.size() + tail.size() < size; ++n)
    {
        AppendIcmlParagraphs(document, n);
    }
    return document + tail;
}

} // namespace SyntheticIcml
