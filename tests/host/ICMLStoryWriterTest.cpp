/*
 * Checks Host::WriteICMLStory mostly by round trip: stories built with small helpers are written
 * as ICML, read back with Host::ReadICMLStory, and compared with the original in printed form.
 * Such a comparison cannot show markup that the reader ignores, so a second test searches the
 * written text for exact pieces. The last test sends a sample file through reading and writing
 * twice and expects the same bytes from both writings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StoryScenarioCommands.h"
#include "icml/ICMLStoryReader.h"
#include "icml/ICMLStoryWriter.h"

namespace
{
std::string Print(const std::vector<StoryParagraph>& paragraphs)
{
    std::ostringstream out;
    StoryScenarioCommands::PrintParagraphs(paragraphs, out, "");
    return out.str();
}

// A function that returns a value cannot use gtest's ASSERT macros, so a failed read is recorded
// with the whole ICML text and the caller goes on with whatever paragraphs there are.
std::vector<StoryParagraph> ReadBack(const std::string& icml)
{
    std::vector<StoryParagraph> paragraphs;
    EXPECT_TRUE(Host::ReadICMLStory(icml.data(), icml.size(), paragraphs)) << icml;
    return paragraphs;
}

StoryRun Text(const char* text, const char* font = "", const char* style = "", double size = 0)
{
    StoryRun run;
    run.text = WideString(text);
    run.font = WideString(font);
    run.fontStyle = WideString(style);
    run.pointSize = size;
    return run;
}

StoryRun Linked(const char* text, const char* url)
{
    StoryRun run = Text(text);
    run.hyperlink = WideString(url);
    return run;
}

// The colour is the same for all users, so the name alone tells two insertions apart.
StoryRun Inserted(const char* text, const char* user)
{
    StoryRun run = Text(text);
    run.changeUser = WideString(user);
    run.changeColor = WideString("[0,0,255]");
    return run;
}

StoryParagraph Paragraph(const char* style, std::vector<StoryRun> runs)
{
    StoryParagraph paragraph;
    // The prefix is added here, so callers pass "Heading 1" for "ParagraphStyle/Heading 1".
    paragraph.style = WideString((std::string("ParagraphStyle/") + style).c_str());
    paragraph.runs = std::move(runs);
    return paragraph;
}

StoryParagraph TableParagraph(int32 rows, int32 columns)
{
    auto table = std::make_shared<StoryTable>();
    table->rows = rows;
    table->columns = columns;
    // Cells lie in one flat list, each with paragraphs of its own. For 2 rows and 3 columns the
    // loop makes six cells, c0 to c5.
    for (int32 i = 0; i < rows * columns; ++i)
        table->cells.push_back({Paragraph("Cell", {Text(("c" + std::to_string(i)).c_str())})});
    // The last cell gets a second paragraph with a tracked insertion, so c5 of a 2 by 3 table also
    // says "late". A table of 0 by 0 has no last cell, and back() on an empty vector is undefined.
    if (!table->cells.empty())
        table->cells.back().push_back(Paragraph("Cell", {Inserted("late", "Ann")}));
    // A table takes a paragraph of its own without runs; text around it belongs to the
    // neighbouring paragraphs.
    StoryParagraph paragraph = Paragraph("$ID/NormalParagraphStyle", {});
    paragraph.table = std::move(table);
    return paragraph;
}

struct Case
{
    const char* what;
    std::vector<StoryParagraph> paragraphs;
};

TEST(ICMLStoryWriter, WhatItWritesReadsBackToTheSameStory)
{
    const Case cases[] = {
        {"styles, fonts, styles of fonts and sizes per run",
         {Paragraph("Heading 1", {Text("Title", "Arial", "Bold", 18)}),
          Paragraph("Body", {Text("plain "), Text("italic", "Times New Roman", "Italic", 10.5), Text(" end")})}},
        {"empty paragraphs first, between and last; line breaks kept inside a paragraph",
         {Paragraph("A", {}), Paragraph("B", {Text("one\xE2\x80\xA8two")}), Paragraph("C", {}),
          Paragraph("D", {Text("x")}), Paragraph("E", {})}},
        {"text XML must escape", {Paragraph("Q&A <1>", {Text("a < b && \"c\" > 'd'", "F&F")})}},
        {"hyperlinks: absolute, in-document and relative destinations, one shared by two runs",
         {Paragraph("P", {Linked("web", "https://example.com/?a=1&b=2"), Text(" "), Linked("anchor", "#top"),
                          Text(" "), Linked("file", "docs/manual.pdf"), Linked("again", "https://example.com/?a=1&b=2")})}},
        {"tracked insertions with their user, also inside hyperlinks",
         {Paragraph("P", {Text("kept "), Inserted("new", "Bob"), Linked("x", "https://e.test/")})}},
        {"tables between paragraphs, first and last, with changes in cells",
         {TableParagraph(2, 3), Paragraph("P", {Text("between")}), TableParagraph(1, 1)}},
        {"a table without cells", {TableParagraph(0, 0)}},
    };
    for (const Case& c : cases)
    {
        const std::string icml = Host::WriteICMLStory(c.paragraphs, UID(0x1a2));
        // Both sides pass through the same printer, so its number formats and line ends cannot
        // cause a difference; just the stories can.
        EXPECT_EQ(Print(ReadBack(icml)), Print(c.paragraphs)) << c.what << "\n" << icml;
    }
}

TEST(ICMLStoryWriter, WritesWhatTheRewritingWalks)
{
    const std::string icml = Host::WriteICMLStory(
        {Paragraph("P", {Text("r", "Minion Pro", "Semibold Italic"), Linked("l", "../notes.txt")}),
         TableParagraph(2, 2)},
        UID(0x1a2));
    // The UID 0x1a2 shows up in hexadecimal as "u1a2" and keeps the ids of table, rows and columns
    // apart from those of other stories. Rows and columns count from 0, so number 1 is the second
    // of two. The PostScript name drops the blanks of "Minion Pro" and "Semibold Italic" and joins
    // them with a hyphen.
    const char* const expected[] = {
        "PostScriptName=\"MinionPro-SemiboldItalic\"",
        "PlatformName=\"$ID/\"",
        "<Story Self=\"u1a2\"",
        "<Table Self=\"Table1u1a2\"",
        "<Row Self=\"Table1u1a2Row1\" Name=\"1\"/>",
        "<Column Self=\"Table1u1a2Column1\" Name=\"1\"/>",
        "<Destination type=\"list\"><ListItem type=\"string\">../notes.txt</ListItem>",
    };
    for (const char* part : expected)
        EXPECT_NE(icml.find(part), std::string::npos) << part << "\n" << icml;
    EXPECT_EQ(icml.find("SingleRowHeight"), std::string::npos) << "sizes are the rewriting's";
}

TEST(ICMLStoryWriter, AnotherWritersFileSurvivesTheRoundTrip)
{
    const std::filesystem::path sample = std::filesystem::path(VELTRO_SAMPLES_DIR) / "icml" / "pandoc-writer.icml";
    if (!std::filesystem::is_regular_file(sample))
        GTEST_SKIP() << "no sample " << sample;
    std::ifstream in(sample, std::ios::binary);
    const std::string icml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<StoryParagraph> imported = ReadBack(icml);
    // Guards the comparison below, which an import without any paragraphs would pass as well.
    ASSERT_GT(imported.size(), 1u);
    const std::string once = Host::WriteICMLStory(imported, UID(7));
    EXPECT_EQ(Print(ReadBack(once)), Print(imported));
    // The sample's own bytes may differ from what is written here, so bytes are compared from the
    // first writing onward. Both writings need the same UID, since it becomes part of the ids in
    // the text.
    EXPECT_EQ(Host::WriteICMLStory(ReadBack(once), UID(7)), once) << "writing is stable";
}
} // namespace
