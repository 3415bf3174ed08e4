/*
 * Checks the stream that corrects exported ICML while it is being written, and the text helpers
 * for escaping and for numbers at the end of an ID. A test describes the document in a
 * FakeDocument, FakeLookups answers the stream's questions from it, and Rewrite feeds the input in
 * pieces and returns the finished text. Input and expected output are put together by the same
 * small builder functions, and mostly compared byte for byte. The piece size must never show in
 * the result, since a tag may be split between two writes.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "foundation/CountedBlock.h"
#include "memory/AllocatorStats.h"
#include "support/CountedBlockText.h"
#include "workflows/ArICMLXferBytes.h"
#include "workflows/ICMLTextHelpers.h"

namespace
{
// What a document answers the rewriting, written down by each test.
struct FakeDocument
{
    // With 5 the rows and columns get their sizes; the table test sets 4 and expects them
    // untouched.
    int16 hostValue = 5;
    bool hasFontLookup = true;
    std::map<std::string, std::string> platformNames; // by PostScript name
    std::set<uint32> hyperlinks;
    std::map<uint32, std::string> linkFiles; // by hyperlink
    std::map<std::pair<uint32, int32>, double> rowHeights;
    std::map<std::pair<uint32, int32>, double> columnWidths;
    // A table must be listed here to be known at all; the two size maps alone are not enough.
    std::set<uint32> tables;
};

// Keeps its own copy of the document, so the stream that owns the lookups does not depend on the
// lifetime of the test's variable.
class FakeLookups final : public ICMLRewriteLookups
{
public:
    explicit FakeLookups(FakeDocument document) : fDocument(std::move(document)) {}
    int16 GetHostValue() const override { return fDocument.hostValue; }
    bool HasFontLookup() const override { return fDocument.hasFontLookup; }
    std::string FindPlatformName(const PMString& postScriptName) const override
    {
        const auto found = fDocument.platformNames.find(postScriptName.GetUTF8String());
        // An empty name stands for an unknown font, and the rewriting then leaves the font as it
        // is.
        return found == fDocument.platformNames.end() ? std::string() : found->second;
    }
    bool IsHyperlink(UID uid) const override { return fDocument.hyperlinks.count(uid.Get()) != 0; }
    // Tells two cases apart: nullopt for a table the document does not know, for which the
    // rewriting writes 72, and 0.0 for a known table without an entry for that index.
    std::optional<double> GetTableSize(UID table, bool row, int32 index) const override
    {
        if (!fDocument.tables.count(table.Get()))
            return std::nullopt;
        const auto& sizes = row ? fDocument.rowHeights : fDocument.columnWidths;
        const auto found = sizes.find({table.Get(), index});
        return found == sizes.end() ? 0.0 : found->second;
    }
    // The file is written only when the answer is true, so a caller must not read it after a false
    // one.
    bool ResolveHyperlinkLinkFile(UID hyperlink, IDFile& file) const override
    {
        const auto found = fDocument.linkFiles.find(hyperlink.Get());
        if (found == fDocument.linkFiles.end())
            return false;
        file = IDFile(found->second);
        return true;
    }

private:
    FakeDocument fDocument;
};

// Takes the block out of the stream and hands it to a CountedBlockPtr, which owns it from then on.
// The stream is left empty and can be written again.
std::string TakeText(ArMemoryXferBytes& stream)
{
    return TextOfBlock(CountedBlockPtr(stream.ReleaseBlock()));
}

// The ICML as it comes out of a stream the export wrote in pieces of that size.
std::string Rewrite(const std::string& icml, size_t piece, const FakeDocument& document = FakeDocument())
{
    ArICMLXferBytes stream(std::make_unique<FakeLookups>(document));
    // The last piece may be shorter: 10 bytes in pieces of 4 are written as 4, 4 and 2. A piece of
    // 0 would never end the loop.
    for (size_t at = 0; at < icml.size(); at += piece)
    {
        const uint32 count = static_cast<uint32>(std::min(piece, icml.size() - at));
        EXPECT_EQ(stream.Write(icml.data() + at, count), count);
    }
    // Must come before the text is taken, so that nothing written is still held back.
    stream.Flush();
    return TakeText(stream);
}

// The rewriting works only between the Document tags, so nearly every input is wrapped in this.
// The lines before and after must come out unchanged as well.
std::string Document(const std::string& inside)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<?aid style=\"50\" "
           "type=\"snippet\"?>\n"
           "<Document DOMVersion=\"21.2\" Self=\"d\">\n" +
           inside + "\n</Document>\n";
}

// Builds the font either as an empty element or as a start tag with content and an end tag; the
// platform name has to be corrected in both forms.
std::string Font(const std::string& attributes, bool empty = true)
{
    return "<FontFamily Self=\"di1\" Name=\"Minion Pro\"><Font Self=\"di1i2\" " + attributes +
           (empty ? " />" : "><Properties></Properties></Font>") + "</FontFamily>";
}

// Puts the markup where a story's text holds its tables. Rows and columns are given sizes only
// there, inside a table.
std::string TableStory(const std::string& table)
{
    return "<Story Self=\"u1f0\"><ParagraphStyleRange><CharacterStyleRange><Content>Before</Content>" +
           table + "</CharacterStyleRange></ParagraphStyleRange></Story>";
}

// Gives a hyperlink whose destination is a list; the items parameter becomes the list's content
// and is not escaped.
std::string ListHyperlink(const std::string& self, const std::string& items)
{
    return "<Hyperlink Self=\"" + self +
           "\" Name=\"to file\" Source=\"u2a0\"><Properties>"
           "<Destination type=\"list\">" +
           items + "</Destination></Properties></Hyperlink>";
}

// Everything the rewriting edits, in one document.
FakeDocument RichDocument()
{
    FakeDocument document;
    // The second name holds the characters that need escaping in an attribute: the ampersand, the
    // quotes, the percent sign and the colon.
    document.platformNames = {{"MinionPro-Regular", "Minion Pro Regular"}, {"A&B", "A&B \"Q\" 10%:x"}};
    // The IDs here are the hexadecimal numbers in the Self attributes: "u2b1" is 0x2b1 and "ue7"
    // is 0xe7.
    document.hyperlinks = {0x2b1};
    document.linkFiles = {{0x2b1, "/home/me/Docs/notes & plans.txt"}};
    document.tables = {0xe7};
    document.rowHeights = {{{0xe7, 0}, 14.5}, {{0xe7, 1}, 20}};
    // The width for column 1 is never written, because that column already carries a
    // SingleColumnWidth of 50 in the input.
    document.columnWidths = {{{0xe7, 0}, 100}, {{0xe7, 1}, 33.3333333}};
    return document;
}

// The font inside the XML comment looks like one to correct but must stay, so the rewriting has to
// recognise comments even when a write ends within one.
std::string RichICML()
{
    return Document(
        Font("FontFamily=\"Minion Pro\" PostScriptName=\"MinionPro-Regular\" PlatformName=\"$ID/\"") +
        Font("PostScriptName=\"A&B\" PlatformName=\"$ID/\"", false) +
        TableStory("<Table Self=\"ue7\" HeaderRowCount=\"0\"><Row Self=\"ue7Row0\" Name=\"0\" />"
                   "<Row Self=\"ue7Row1\" Name=\"1\" /><Column Self=\"ue7Column0\" Name=\"0\" />"
                   "<Column Self=\"ue7Column1\" SingleColumnWidth=\"50\" Name=\"1\" />"
                   "<Cell Self=\"ue7i0i0\" Name=\"0:0\"><ParagraphStyleRange><CharacterStyleRange>"
                   "<Content>cell</Content></CharacterStyleRange></ParagraphStyleRange></Cell></Table>") +
        "<!-- a <Font PlatformName=\"$ID/\" /> in a comment -->" +
        ListHyperlink("u2b1", "<ListItem type=\"string\">Docs/notes.txt</ListItem>"));
}

// Added sizes follow two blanks because the new attribute brings its own leading blank and goes in
// after the one already before the closing "/>". The colon of the font name becomes \%3a and its
// percent sign %25, while the file path only has its ampersand escaped.
const std::string kRichExpected = Document(
    Font("FontFamily=\"Minion Pro\" PostScriptName=\"MinionPro-Regular\" PlatformName=\"Minion Pro "
         "Regular\"") +
    Font("PostScriptName=\"A&B\" PlatformName=\"A&amp;B &quot;Q&quot; 10%25\\%3ax\"", false) +
    TableStory("<Table Self=\"ue7\" HeaderRowCount=\"0\"><Row Self=\"ue7Row0\" Name=\"0\"  "
               "SingleRowHeight=\"14.5\" />"
               "<Row Self=\"ue7Row1\" Name=\"1\"  SingleRowHeight=\"20\" />"
               "<Column Self=\"ue7Column0\" Name=\"0\"  SingleColumnWidth=\"100\" />"
               "<Column Self=\"ue7Column1\" SingleColumnWidth=\"50\" Name=\"1\" />"
               "<Cell Self=\"ue7i0i0\" Name=\"0:0\"><ParagraphStyleRange><CharacterStyleRange>"
               "<Content>cell</Content></CharacterStyleRange></ParagraphStyleRange></Cell></Table>") +
    "<!-- a <Font PlatformName=\"$ID/\" /> in a comment -->" +
    ListHyperlink("u2b1", "<ListItem type=\"string\">/home/me/Docs/notes &amp; plans.txt</ListItem>"));
} // namespace

TEST(ICMLRewrite, EverySplitOfTheWritesGivesTheSameRewrite)
{
    const std::string icml = RichICML();
    // The whole text in one write is checked first, so a failure here means the edits themselves
    // are wrong and not the handling of pieces.
    ASSERT_EQ(Rewrite(icml, icml.size(), RichDocument()), kRichExpected);
    // Running from one byte up to the full length puts a break at each position of the text at
    // least once.
    for (size_t piece = 1; piece <= icml.size(); ++piece)
        ASSERT_EQ(Rewrite(icml, piece, RichDocument()), kRichExpected) << "pieces of " << piece;
}

TEST(ICMLRewrite, LargeExportsInPiecesUpTo64KB)
{
    // Far more than one block step, so edits happen in a block that keeps growing and moving.
    std::string stories;
    // The row number alternates between 0 and 1, which gives 200 rows of each height, next to 400
    // columns and 400 fonts.
    for (int i = 0; i < 400; ++i)
        stories += TableStory("<Table Self=\"ue7\"><Row Self=\"ue7Row" + std::to_string(i % 2) +
                              "\" /><Column Self=\"ue7Column0\" /></Table>") +
                   Font("PostScriptName=\"MinionPro-Regular\" PlatformName=\"$ID/\"");
    const std::string icml = Document(stories);
    ASSERT_GT(icml.size(), 65536u);
    // Serves as the expected text for the pieces below; its own correctness rests on the size
    // check that follows. For one row, a blank, SingleRowHeight="14.5" and another blank make the
    // 24 bytes.
    const std::string whole = Rewrite(icml, icml.size(), RichDocument());
    // Rows of 14.5 and 20 points (24 and 22 bytes added), columns of 100 (25), fonts "$ID/"
    // grown to "Minion Pro Regular" (14).
    EXPECT_EQ(whole.size(), icml.size() + 200 * 24 + 200 * 22 + 400 * 25 + 400 * 14)
        << "every row, column and font fixed once";
    // The sizes lie on and around 4096 and 65536, where a block's limit and the end of a write may
    // fall together; the small ones break nearly every tag.
    for (size_t piece : {1u, 2u, 3u, 61u, 4095u, 4096u, 4097u, 65535u, 65536u})
        EXPECT_EQ(Rewrite(icml, piece, RichDocument()), whole) << "pieces of " << piece;
}

// A platform name is replaced only when it is exactly "$ID/", the PostScript name is not empty and
// the document knows the font. "$ID/Minion" and an empty platform name stay as they are.
TEST(ICMLRewrite, Fonts)
{
    FakeDocument document;
    document.platformNames = {{"MinionPro-Regular", "Minion Pro Regular"}};
    const std::string known = "PostScriptName=\"MinionPro-Regular\" PlatformName=";
    struct Case
    {
        const char* what;
        std::string font;
        std::string expected;
        bool hasFontLookup;
    } cases[] = {
        {"an empty element", Font(known + "\"$ID/\""), Font(known + "\"Minion Pro Regular\""), true},
        {"a start tag", Font(known + "\"$ID/\"", false), Font(known + "\"Minion Pro Regular\"", false), true},
        {"a platform name given", Font(known + "\"$ID/Minion\""), Font(known + "\"$ID/Minion\""), true},
        {"an empty platform name", Font(known + "\"\""), Font(known + "\"\""), true},
        {"an unknown font", Font("PostScriptName=\"Nope\" PlatformName=\"$ID/\""),
         Font("PostScriptName=\"Nope\" PlatformName=\"$ID/\""), true},
        {"no PostScript name", Font("PostScriptName=\"\" PlatformName=\"$ID/\""),
         Font("PostScriptName=\"\" PlatformName=\"$ID/\""), true},
        {"no font lookup", Font(known + "\"$ID/\""), Font(known + "\"$ID/\""), false},
    };
    for (const Case& c : cases)
    {
        // Set anew for each case, since the last one switches the lookup off although the name
        // itself is known.
        document.hasFontLookup = c.hasFontLookup;
        EXPECT_EQ(Rewrite(Document(c.font), 5, document), Document(c.expected)) << c.what;
    }
    // The same font that is corrected inside a FontFamily is left alone directly under the
    // Document, so the place in the structure counts and not only the tag.
    const std::string outside = Document("<Font " + known + "\"$ID/\" />");
    EXPECT_EQ(Rewrite(outside, 5, document), outside) << "a Font outside a FontFamily";
    const std::string beforeDocument = "<FontFamily><Font " + known + "\"$ID/\" /></FontFamily>";
    EXPECT_EQ(Rewrite(beforeDocument, 5, document), beforeDocument);
    const std::string afterDocument = Document("") + Font(known + "\"$ID/\"");
    EXPECT_EQ(Rewrite(afterDocument, 5, document), afterDocument) << "after the end of the Document";
}

TEST(ICMLRewrite, TableSizes)
{
    FakeDocument document;
    document.tables = {0xe7};
    // The index is the decimal number at the end of the Self attribute: "ue7Row12" asks for row
    // 12, not for 0x12, which would be 18.
    document.rowHeights = {{{0xe7, 12}, 18.25}};
    // A third has no finite decimal form, so it shows the rounding: 0.3333333, with seven
    // decimals.
    document.columnWidths = {{{0xe7, 3}, 1.0 / 3.0}};
    struct Case
    {
        const char* what;
        std::string table;
        std::string expected;
        int16 hostValue;
    } cases[] = {
        {"the row's height by its number", "<Table Self=\"ue7\"><Row Self=\"ue7Row12\"/></Table>",
         "<Table Self=\"ue7\"><Row Self=\"ue7Row12\" SingleRowHeight=\"18.25\" /></Table>", 5},
        {"the column's width, seven decimals", "<Table Self=\"ue7\"><Column Self=\"ue7Column3\" /></Table>",
         "<Table Self=\"ue7\"><Column Self=\"ue7Column3\"  SingleColumnWidth=\"0.3333333\" /></Table>", 5},
        {"a height already there",
         "<Table Self=\"ue7\"><Row Self=\"ue7Row12\" SingleRowHeight=\"9\" /></Table>",
         "<Table Self=\"ue7\"><Row Self=\"ue7Row12\" SingleRowHeight=\"9\" /></Table>", 5},
        {"a table the document does not know", "<Table Self=\"uabc\"><Row Self=\"uabcRow0\" /></Table>",
         "<Table Self=\"uabc\"><Row Self=\"uabcRow0\"  SingleRowHeight=\"72\" /></Table>", 5},
        {"a row written with an end tag", "<Table Self=\"ue7\"><Row Self=\"ue7Row12\"></Row></Table>",
         "<Table Self=\"ue7\"><Row Self=\"ue7Row12\"></Row></Table>", 5},
        {"another host", "<Table Self=\"ue7\"><Row Self=\"ue7Row12\" /></Table>",
         "<Table Self=\"ue7\"><Row Self=\"ue7Row12\" /></Table>", 4},
    };
    // Only empty Row and Column elements that lack the attribute are completed. "ue7Row12"/
    // without a blank before the slash gets one blank before the attribute, and the form with a
    // blank gets two.
    for (const Case& c : cases)
    {
        document.hostValue = c.hostValue;
        EXPECT_EQ(Rewrite(Document(TableStory(c.table)), 3, document), Document(TableStory(c.expected)))
            << c.what;
    }
    document.hostValue = 5;
    // The Document tag is there but no story, so the table is not walked at all.
    const std::string noStory = Document("<Table Self=\"ue7\"><Row Self=\"ue7Row12\" /></Table>");
    EXPECT_EQ(Rewrite(noStory, 3, document), noStory) << "a table outside a story's text";
    // The first table is known and the second is not, so 72 for the second row shows that the
    // table's ID was replaced and not carried over. The row in the second story must not count as
    // part of a table that ended earlier.
    const std::string afterTable = Document(
        TableStory("<Table Self=\"ue7\"></Table><Table Self=\"u1\"><Row Self=\"u1Row0\" /></Table>") +
        TableStory("<Row Self=\"ue7Row12\" />"));
    EXPECT_EQ(Rewrite(afterTable, 3, document),
              Document(TableStory("<Table Self=\"ue7\"></Table><Table Self=\"u1\"><Row Self=\"u1Row0\"  "
                                  "SingleRowHeight=\"72\" /></Table>") +
                       TableStory("<Row Self=\"ue7Row12\" />")))
        << "the second table's own Self is asked, and a row outside any table is left";
}

TEST(ICMLRewrite, ListDestinationPaths)
{
    FakeDocument document;
    // The second hyperlink has no entry in linkFiles: it is known to the document, but no file can
    // be found for it.
    document.hyperlinks = {0x2b1, 0x2b2};
    document.linkFiles = {{0x2b1, "/srv/Docs/a.txt"}};
    const std::string relative = "<ListItem type=\"string\">Docs/a.txt</ListItem>";
    const std::string full = "<ListItem type=\"string\">/srv/Docs/a.txt</ListItem>";
    // The path is replaced only if the hyperlink is known, has a linked file, and the first item
    // of its list is a relative path of type string. If the first item is of another type, a
    // string item after it is not used instead.
    struct Case
    {
        const char* what;
        std::string hyperlink;
        std::string expected;
    } cases[] = {
        {"a relative path", ListHyperlink("u2b1", relative), ListHyperlink("u2b1", full)},
        {"only the first item",
         ListHyperlink("u2b1", relative + "<ListItem type=\"string\">Docs/b.txt</ListItem>"),
         ListHyperlink("u2b1", full + "<ListItem type=\"string\">Docs/b.txt</ListItem>")},
        {"an absolute path", ListHyperlink("u2b1", "<ListItem type=\"string\">/x/a.txt</ListItem>"),
         ListHyperlink("u2b1", "<ListItem type=\"string\">/x/a.txt</ListItem>")},
        {"not a hyperlink of the document", ListHyperlink("u2b9", relative), ListHyperlink("u2b9", relative)},
        {"a hyperlink without a linked file", ListHyperlink("u2b2", relative),
         ListHyperlink("u2b2", relative)},
        {"a first item that is no string",
         ListHyperlink("u2b1", "<ListItem type=\"long\">Docs/a.txt</ListItem>" + relative),
         ListHyperlink("u2b1", "<ListItem type=\"long\">Docs/a.txt</ListItem>" + relative)},
        {"a destination that is no list",
         "<Hyperlink Self=\"u2b1\"><Destination type=\"object\">" + relative + "</Destination></Hyperlink>",
         "<Hyperlink Self=\"u2b1\"><Destination type=\"object\">" + relative + "</Destination></Hyperlink>"},
    };
    for (const Case& c : cases)
    {
        // A font after the hyperlink shows that the machine came back to the document's level.
        const std::string after = Font("PostScriptName=\"P\" PlatformName=\"$ID/\"");
        document.platformNames = {{"P", "Plat"}};
        EXPECT_EQ(Rewrite(Document(c.hyperlink + after), 4, document),
                  Document(c.expected + Font("PostScriptName=\"P\" PlatformName=\"Plat\"")))
            << c.what;
    }
}

TEST(ICMLRewrite, AHyperlinkWithoutADestinationEndsAtItsEndTag)
{
    // Else the next hyperlink's list would be read as the first one's and get its file.
    FakeDocument document;
    document.hyperlinks = {0x2b1};
    document.linkFiles = {{0x2b1, "/srv/Docs/a.txt"}};
    // The first hyperlink is known and has a file but no destination; the last is unknown but has
    // a list. If the first were still open, the last one's path would turn into /srv/Docs/a.txt.
    const std::string icml = Document(
        "<Hyperlink Self=\"u2b1\"><Properties><BorderColor>Black</BorderColor></Properties></Hyperlink>" +
        TableStory("<Table Self=\"u1\"><Row Self=\"u1Row0\" /></Table>") +
        ListHyperlink("u2b9", "<ListItem type=\"string\">Docs/b.txt</ListItem>"));
    const std::string rewritten = Rewrite(icml, 7, document);
    EXPECT_NE(rewritten.find(">Docs/b.txt<"), std::string::npos);
    EXPECT_NE(rewritten.find("SingleRowHeight=\"72\""), std::string::npos) << "stories after it are walked";
}

TEST(ICMLRewrite, TheStreamStartsOverAfterItsBlockIsTakenOrGiven)
{
    FakeDocument document;
    document.platformNames = {{"P", "Plat"}};
    const std::string icml = Document(Font("PostScriptName=\"P\" PlatformName=\"$ID/\""));
    const std::string expected = Document(Font("PostScriptName=\"P\" PlatformName=\"Plat\""));
    ArICMLXferBytes stream(std::make_unique<FakeLookups>(document));
    // The second round uses the same stream, so any place in the structure remembered from the
    // first document would spoil it.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_EQ(stream.Write(icml.data(), static_cast<uint32>(icml.size())), icml.size());
        EXPECT_EQ(stream.GetPosition(), expected.size()) << "the position follows the edit";
        EXPECT_EQ(TakeText(stream), expected) << "round " << round;
    }
    // A block that was given to the stream is not open for writing: the next Write takes 0 bytes
    // and puts the stream into the failed state.
    stream.AdoptBlock(NewCountedBlock(4, "<a/>"));
    EXPECT_EQ(stream.Write("x", 1), 0u);
    EXPECT_EQ(stream.GetStreamState(), IXferBytes::kFailed);
}

TEST(ICMLRewrite, AnEditThatCannotGrowTheBlockChangesNothing)
{
    FakeDocument document;
    document.platformNames = {{"P", "Platform Name"}};
    // The last byte completes the font, and the text just fits its block: the longer name
    // does not.
    std::string icml = "<Document><FontFamily><Font PostScriptName=\"P\" PlatformName=\"$ID/\" />";
    // Blanks between the two tags bring the text to 4087 bytes without changing its structure. The
    // new name has 13 characters in place of 4, so the edit needs 9 more bytes, 4096 in all.
    icml.insert(icml.find("<FontFamily>"), 4087 - icml.size(), ' ');
    ArICMLXferBytes stream(std::make_unique<FakeLookups>(document));
    // All but the last byte is written while memory can still be had; the font's tag is not
    // complete yet, so no edit is tried.
    ASSERT_EQ(stream.Write(icml.data(), static_cast<uint32>(icml.size() - 1)), icml.size() - 1);
    ASSERT_GE(stream.GetBlock()->capacity, icml.size());
    // Together with the check above this makes sure that the text fits the block and the edited
    // text does not. Without it the test could pass without any allocation being asked for.
    ASSERT_LT(stream.GetBlock()->capacity, icml.size() + 9);

    HostAllocatorStats::FailAllocationsAfter(0);
    const std::string at = icml.substr(icml.size() - 1);
    const uint32 written = stream.Write(at.data(), 1);
    // Allocation is allowed again before the checks, which may need memory themselves.
    HostAllocatorStats::FailAllocationsAfter(-1);
    // The byte itself is stored and counted; only the edit it sets off fails. That shows in the
    // stream's state, while the text stays complete and unedited.
    EXPECT_EQ(written, 1u);
    EXPECT_EQ(stream.GetStreamState(), IXferBytes::kFailed);
    EXPECT_EQ(stream.GetPosition(), icml.size());
    EXPECT_EQ(TakeText(stream), icml);
}

// In both modes < and & are escaped; an attribute value also has its quotes, >, % and : replaced.
// The percent sign that the colon's \%3a brings is not escaped again. Control characters become a
// blank before other text and vanish at the end, so "\x01\x02" leaves nothing. Bytes of UTF-8
// characters pass through unchanged.
TEST(ICMLText, EscapeXMLText)
{
    struct Case
    {
        std::string in;
        int32 mode;
        std::string out;
    } cases[] = {
        {"", kEscapeAttributeValue, ""},
        {"plain", kEscapeAttributeValue, "plain"},
        {"a<b&c", kEscapeElementText, "a&lt;b&amp;c"},
        {"a<b&c", kEscapeAttributeValue, "a&lt;b&amp;c"},
        {"\"q\" 'a' 5% x:y >", kEscapeAttributeValue, "&quot;q&quot; &apos;a&apos; 5%25 x\\%3ay &gt;"},
        {"\"q\" 'a' 5% x:y >", kEscapeElementText, "\"q\" 'a' 5% x:y >"},
        {"tab\there\nend\r\n\x01", kEscapeElementText, "tab here end"},
        {"\x01\x02", kEscapeAttributeValue, ""},
        {"\x1f<", kEscapeAttributeValue, " &lt;"},
        {"caf\xc3\xa9 \xe2\x82\xac", kEscapeAttributeValue, "caf\xc3\xa9 \xe2\x82\xac"},
    };
    for (const Case& c : cases)
    {
        // The function changes its argument in place, so it gets a copy and the case keeps the
        // input for the message.
        std::string text = c.in;
        EscapeXMLText(text, c.mode);
        EXPECT_EQ(text, c.out) << "\"" << c.in << "\" in mode " << c.mode;
    }
}

// Each parser reads the longest run of its own digits at the end of the text. In "u1a3" that is
// 1a3 in hexadecimal but only 3 in decimal, and "Self" ends in the hexadecimal digit f. Without
// such digits the result is 0, the same as for a written zero.
TEST(ICMLText, NumberSuffixes)
{
    struct Case
    {
        const char* text;
        uint32 hex;
        uint32 decimal;
    } cases[] = {
        {"", 0, 0},
        {"u", 0, 0},
        {"u1a3", 0x1a3, 3},
        {"uD3", 0xd3, 3},
        {"ue7Row12", 0x12, 12},
        {"Self", 0xf, 0},
        {"Row007", 0x7, 7},
        {"u123456789", 0x23456789, 123456789}, // the ninth hexadecimal digit wraps away
        {"x4294967297", 0x94967297, 1},        // 32-bit arithmetic
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseHexSuffix(c.text), c.hex) << c.text;
        EXPECT_EQ(ParseDecimalSuffix(c.text), c.decimal) << c.text;
    }
}
