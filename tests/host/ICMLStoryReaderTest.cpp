/*
 * Feeds small ICML texts to Host::ReadICMLStory and compares the resulting paragraphs in printed
 * form, so that an expectation is one string and not a tree of structs. The string builders nest,
 * Document around Paragraph around Range around Content, and Read turns the finished text into the
 * printed result. One test walks a table of such cases; the other reads a whole sample file and
 * checks that it yields paragraphs and characters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StoryScenarioCommands.h"
#include "icml/ICMLStoryReader.h"

namespace
{
// The paragraphs as the host program prints them, or "unreadable".
std::string Read(const std::string& icml)
{
    std::vector<StoryParagraph> paragraphs;
    if (!Host::ReadICMLStory(icml.data(), icml.size(), paragraphs))
        return "unreadable";
    std::ostringstream out;
    StoryScenarioCommands::PrintParagraphs(paragraphs, out, "");
    return out.str();
}

// The text in after goes behind the closed Story but still inside Document. The hyperlink case
// puts its destinations there, so the reader meets the sources in the text before the elements
// that say where they lead.
std::string Document(const std::string& story, const std::string& after = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document><Story>" + story + "</Story>" + after +
           "</Document>";
}

const std::string kNormal = "ParagraphStyle/$ID/NormalParagraphStyle";

std::string Paragraph(const std::string& style, const std::string& inside)
{
    return "<ParagraphStyleRange AppliedParagraphStyle=\"" + style + "\">" + inside + "</ParagraphStyleRange>";
}

// The attributes are pasted right behind the quoted style name, so a caller starts them with a
// blank, as in " FontStyle=...". Like the other builders this one escapes nothing: inside is
// markup, and a literal & or < has to arrive already escaped.
std::string Range(const std::string& attributes, const std::string& inside)
{
    return "<CharacterStyleRange AppliedCharacterStyle=\"CharacterStyle/$ID/[No character style]\"" + attributes +
           ">" + inside + "</CharacterStyleRange>";
}

std::string Content(const std::string& text)
{
    return "<Content>" + text + "</Content>";
}

struct Case
{
    const char* what;
    // May hold several documents separated by '|'. The results in printed are joined the same way,
    // so both lists need the same number of parts in the same order.
    std::string icml;
    std::string printed;
};

TEST(ICMLStoryReader, ReadsTheSubsetsParagraphsRunsTablesLinksAndChanges)
{
    // Two ways to give a destination: h1 names the object d1, whose DestinationURL holds the
    // address, while h2 carries the address itself in a list. Source s1 and s2 match the Self of
    // the HyperlinkTextSource elements in the link case.
    const std::string hyperlinks =
        "<HyperlinkURLDestination Self=\"d1\" DestinationURL=\"https://example.com/\"/>"
        "<Hyperlink Self=\"h1\" Source=\"s1\"><Properties><Destination type=\"object\">d1</Destination>"
        "</Properties></Hyperlink>"
        "<Hyperlink Self=\"h2\" Source=\"s2\"><Properties><Destination type=\"list\">"
        "<ListItem type=\"string\">https://list.example/</ListItem></Destination></Properties></Hyperlink>";
    // Cell names put the column first: in the table case "1:0" is column 1 of row 0 and prints as
    // "cell 0,1", while the absent "0:0" prints as a cell with one empty paragraph. In the case of
    // blanks, three ranges with equal attributes print as the single string "a b".
    const Case cases[] = {
        {"styles per paragraph, attributes per run, inherited by nested ranges",
         Document(Paragraph("ParagraphStyle/Heading 1",
                            Range("", Content("Hello ")) +
                                Range(" FontStyle=\"Bold\" PointSize=\"11\"",
                                      "<Properties><AppliedFont type=\"string\">Arial</AppliedFont></Properties>" +
                                          Content("bold") + "<Br/>")) +
                  Paragraph(kNormal, Range("", Content("next")))),
         "[Heading 1] \"Hello \" \"bold\" {Arial, Bold, 11pt}\n[$ID/NormalParagraphStyle] \"next\"\n"},
        {"a trailing Br makes no empty last paragraph; a range after it does",
         Document(Paragraph(kNormal, Range("", Content("a") + "<Br/>"))) + "|" +
             Document(Paragraph(kNormal, Range("", Content("a") + "<Br/>")) + Paragraph(kNormal, Range("", ""))),
         "[$ID/NormalParagraphStyle] \"a\"\n|[$ID/NormalParagraphStyle] \"a\"\n[$ID/NormalParagraphStyle]\n"},
        {"line ends inside Content end paragraphs; U+2028 stays a line break",
         Document(Paragraph(kNormal, Range("", Content("one\ntwo\xE2\x80\xA8three")))),
         "[$ID/NormalParagraphStyle] \"one\"\n[$ID/NormalParagraphStyle] \"two\xE2\x80\xA8three\"\n"},
        {"hyperlink sources take the URL of their destination object or list",
         Document(Paragraph(kNormal, "<HyperlinkTextSource Self=\"s1\">" + Range("", Content("here")) +
                                         "</HyperlinkTextSource><HyperlinkTextSource Self=\"s2\">" +
                                         Range("", Content("there")) + "</HyperlinkTextSource>"),
                  hyperlinks),
         "[$ID/NormalParagraphStyle] \"here\" {link https://example.com/} \"there\" {link https://list.example/}\n"},
        {"deleted text is left out, inserted text keeps its user",
         Document(Paragraph(kNormal, Range("", "<Change ChangeType=\"DeletedText\"><Content>gone</Content></Change>"
                                               "<Change ChangeType=\"InsertedText\" UserName=\"Veltro\" "
                                               "UserColor=\"[255,0,0]\"><Content>new</Content></Change>"))),
         "[$ID/NormalParagraphStyle] \"new\" {inserted by Veltro [255,0,0]}\n"},
        {"tables: cells placed by name, missing cells empty, text before and after its own paragraph",
         Document(Paragraph(kNormal, Range("", Content("before") +
                                                   "<Table BodyRowCount=\"1\" ColumnCount=\"2\"><Row/><Column/>"
                                                   "<Column/><Cell Name=\"1:0\">" +
                                                   Paragraph(kNormal, Range("", Content("b"))) +
                                                   "</Cell></Table>" + Content("after") + "<Br/>"))),
         "[$ID/NormalParagraphStyle] \"before\"\n[$ID/NormalParagraphStyle] table 1x2\n  cell 0,0:\n"
         "    [$ID/NormalParagraphStyle]\n  cell 0,1:\n    [$ID/NormalParagraphStyle] \"b\"\n"
         "[$ID/NormalParagraphStyle] \"after\"\n"},
        {"footnotes, notes and properties carry no text",
         Document(Paragraph(kNormal, Range("", Content("kept") + "<Footnote>" + Content("foot") + "</Footnote>" +
                                                   "<Note>" + Content("note") + "</Note>"))),
         "[$ID/NormalParagraphStyle] \"kept\"\n"},
        {"a Content of blanks only is text too",
         Document(Paragraph(kNormal, Range("", Content("a")) + Range("", Content(" ")) + Range("", Content("b")))),
         "[$ID/NormalParagraphStyle] \"a b\"\n"},
        {"a story without text is one empty paragraph", Document(""), "[$ID/NormalParagraphStyle]\n"},
        {"not ICML: another root, no XML, a document type", "<Root/>|text|<!DOCTYPE Document><Document/>",
         "unreadable|unreadable|unreadable"},
    };
    for (const Case& c : cases)
    {
        std::string printed;
        std::stringstream inputs(c.icml);
        std::string one;
        bool first = true;
        // Cutting at '|' means that no case can have that character in its text. The last row
        // gives three documents, read one by one, and the results are joined again to
        // "unreadable|unreadable|unreadable".
        while (std::getline(inputs, one, '|'))
        {
            printed += (first ? "" : "|") + Read(one);
            first = false;
        }
        EXPECT_EQ(printed, c.printed) << c.what;
    }
}

TEST(ICMLStoryReader, ReadsAnICMLFileOfAnotherWriter)
{
    const std::filesystem::path sample = std::filesystem::path(VELTRO_SAMPLES_DIR) / "icml" / "pandoc-writer.icml";
    // Without the sample the test reports itself as skipped, not as failed, so the suite also runs
    // where the samples are not installed.
    if (!std::filesystem::is_regular_file(sample))
        GTEST_SKIP() << "no sample " << sample;
    // Binary mode hands the reader the bytes as stored; text mode on Windows would turn CR LF into
    // LF first.
    std::ifstream in(sample, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string icml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<StoryParagraph> paragraphs;
    ASSERT_TRUE(Host::ReadICMLStory(icml.data(), icml.size(), paragraphs));
    // Counts the runs of the story's own paragraphs. Text in table cells hangs below a paragraph's
    // table and is not added.
    size_t characters = 0;
    for (const StoryParagraph& paragraph : paragraphs)
        for (const StoryRun& run : paragraph.runs)
            characters += static_cast<size_t>(run.text.NumUTF16TextChars());
    // The bounds are loose, so they don't depend on the sample's wording, yet they catch a reader
    // that accepts the file and loses its structure or its text.
    EXPECT_GT(paragraphs.size(), 1u);
    EXPECT_GT(characters, 0u);
}
} // namespace
