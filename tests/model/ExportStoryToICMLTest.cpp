/*
 * Takes stories from ICML text into a document and back: a test imports a story, exports it
 * through a stream into memory, then compares the written ICML, a second import or the document
 * itself with what was there before. The helpers turn content, hyperlinks, destinations and
 * history into plain text, so one string comparison covers many objects. The export works in a
 * command sequence that it aborts, which is why many tests take a snapshot before it and expect
 * the same one afterwards. Failures are forced by refusing writes, by a switch that makes the
 * export utilities throw, or by cancelling a progress bar.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CAlert.h"
#include "ErrorUtils.h"
#include "IApplication.h"
#include "IDocument.h"
#include "IFontLookup.h"
#include "IHyperlink.h"
#include "IHyperlinkDestination.h"
#include "IHyperlinkSource.h"
#include "IHyperlinkTable.h"
#include "IHyperlinkUtils.h"
#include "ILink.h"
#include "ILinkUtils.h"
#include "ILinksOfObject.h"
#include "ITableModel.h"
#include "ICommandProcessor.h"
#include "IProgressBarManager.h"
#include "ISession.h"
#include "IStoryContent.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "ModelFixture.h"
#include "StoryScenarioCommands.h"
#include "icml/ICMLExportUtilsImpl.h"
#include "links/LinkObjects.h"
#include "streams/ByteStream.h"
#include "support/DebugCapture.h"
#include "workflows/ArICMLXferBytes.h"
#include "workflows/ArMemoryXferBytes.h"
#include "workflows/ExportDestinations.h"
#include "workflows/ExportStoryToICML.h"
#include "workflows/FrameThreadsShownState.h"
#include "IExportPreparation.h"
#include "text/NestedStories.h"
#include "workflows/ICMLImport.h"

namespace
{
// Memory transfer bytes that count their writes and, when told, take nothing from a write on.
class CountingXferBytes final : public ArMemoryXferBytes
{
public:
    // The count goes up before the refusal, so a refused write is counted too. With fRefuseFrom at
    // 3, two writes are stored and the third and later ones return 0 and store nothing.
    uint32 Write(const void* buffer, uint32 count) override
    {
        ++fWrites;
        if (fRefuseFrom > 0 && fWrites >= fRefuseFrom)
            return 0;
        return ArMemoryXferBytes::Write(buffer, count);
    }
    // Gives an empty string while there is no block, so tests can search the result without a null
    // check. The length is passed along, so the text need not end in a zero.
    std::string Text() const
    {
        return GetBlock() ? std::string(GetBlock()->Chars(), GetBlock()->length) : std::string();
    }
    int fWrites = 0;
    int fRefuseFrom = 0; // 0: never
};

// A write stream over transfer bytes, owned by the test (no boss, no counting).
class XferWriteStream final : public Host::ByteStream
{
public:
    // Keeps a reference, so the transfer bytes must outlive the stream.
    explicit XferWriteStream(IXferBytes& bytes) : fBytes(bytes) {}
    IPMUnknown* QueryInterface(PMIID) const override { return nil; }
    // The tests create this object on the stack; a count that deleted it at zero would free memory
    // that was not allocated on the heap.
    void AddRef() const override {}
    void Release() const override {}
    bool16 IsReading() const override { return kFalse; }
    bool16 IsWriting() const override { return kTrue; }
    // A count of zero or less returns before the cast, since -1 would turn into 4294967295 as an
    // unsigned number. A refused write comes back as 0, which is how the exporter learns that
    // nothing was taken.
    int32 XferByte(uint8* buffer, int32 count) override
    {
        return count > 0 ? static_cast<int32>(fBytes.Write(buffer, static_cast<uint32>(count))) : 0;
    }
    int32 GetStreamState() const override { return fBytes.GetStreamState(); }
    void SetStreamState(int32) override {}
    void Flush() override { fBytes.Flush(); }
    void SetEndOfStream() override { fBytes.SetEndOfStream(); }
    bool16 Open() override { return kTrue; }
    // Length and position are fixed answers and are not tracked, so code that finds its place
    // through them cannot be tested with this stream.
    int64 GetLength() const override { return -1; }
    int64 Seek(int64 offset, int32 mode) override { return static_cast<int64>(fBytes.Seek(offset, mode)); }
    int64 Tell() const override { return 0; }
    void Close() override {}

private:
    IXferBytes& fBytes;
};

// A story without content gives an empty string. Two such results compare equal, so tests that
// rely on equality also look for a known piece of text.
std::string Print(const UIDRef& story)
{
    InterfacePtr<IStoryContent> content(story, IID_ISTORYCONTENT);
    std::ostringstream out;
    if (content)
        StoryScenarioCommands::PrintParagraphs(content->GetParagraphs(), out, "");
    return out.str();
}

// The story's hyperlinks in text order (source name and range, hyperlink name, destination
// kind, text and hidden flag), then its anchors' places: what a round trip keeps.
std::string HyperlinksOf(const UIDRef& story)
{
    std::ostringstream out;
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    Utils<IHyperlinkUtils> utils;
    UIDList sources(story.GetDataBase());
    // The returned flag is dropped because the list decides: when it stays empty, no hyperlink
    // lines are printed.
    if (text && utils)
        static_cast<void>(utils->GetHyperlinkSources(text, nil, text->TotalLength(), sources));
    for (int32 i = 0; i < sources.Length(); ++i)
    {
        InterfacePtr<IHyperlinkSource> source(sources.GetRef(i), IID_IHYPERLINKSOURCE);
        InterfacePtr<IHyperlinkTextSource> range(sources.GetRef(i), IID_IHYPERLINKTEXTSOURCE);
        InterfacePtr<IHyperlink> hyperlink(story.GetDataBase(), source->GetHyperlink(), IID_IHYPERLINK);
        // Ranges are half-open: a four-letter source that starts at 6 prints as [6,10).
        out << "'" << source->GetName().GetUTF8String() << "' [" << range->GetStart() << "," << range->GetEnd()
            << ")";
        // A source that lost its hyperlink still prints a line, so the loss shows up as a
        // difference between two dumps.
        if (!hyperlink)
        {
            out << " no hyperlink\n";
            continue;
        }
        out << " '" << hyperlink->GetName().GetUTF8String() << "' ->";
        InterfacePtr<IHyperlinkDestination> destination(hyperlink->GetDestination(), IID_IHYPERLINKDESTINATION);
        if (destination)
            out << " kind " << destination->GetKind() << " '" << destination->GetDestinationText().GetUTF8String()
                << "'" << (destination->IsHidden() ? " hidden" : "");
        out << "\n";
    }
    InterfacePtr<IHyperlinkTable> table(story.GetDataBase(), story.GetDataBase()->GetRootUID(), IID_IHYPERLINKTABLE);
    out << "anchors at";
    // Without a table the iterator is null and the condition stops at its first half, before
    // EndDestinations would be called on a null pointer.
    for (auto it = table ? table->BeginDestinations() : nullptr; table && it != table->EndDestinations(); ++it)
    {
        InterfacePtr<IHyperlinkTextAnchor> anchor(story.GetDataBase(), *it, IID_IHYPERLINKTEXTANCHOR);
        InterfacePtr<IHyperlinkTextMarker> marker(story.GetDataBase(), *it, IID_IHYPERLINKTEXTMARKER);
        // Destinations that are not text anchors lack these interfaces and drop out, as do anchors
        // of other stories. Positions follow the table's order and are not sorted.
        if (anchor && marker && anchor->GetStory() == story.GetUID())
            out << " " << marker->GetPosition();
    }
    return out.str();
}

// The document's destinations in table order: name, kind, the story an anchor sits in.
std::string DestinationsOf(IDataBase* document, const std::vector<UIDRef>& stories)
{
    std::ostringstream out;
    InterfacePtr<IHyperlinkTable> table(document, document->GetRootUID(), IID_IHYPERLINKTABLE);
    for (auto it = table->BeginDestinations(); it != table->EndDestinations(); ++it)
    {
        InterfacePtr<IHyperlinkDestination> destination(document, *it, IID_IHYPERLINKDESTINATION);
        InterfacePtr<IHyperlinkTextAnchor> anchor(document, *it, IID_IHYPERLINKTEXTANCHOR);
        out << (it == table->BeginDestinations() ? "" : ", ") << destination->GetName().GetUTF8String() << "/"
            << destination->GetKind();
        // Stories are numbered from 1 by their place in the given list, so "Dup 1/2 in 1" reads as
        // name "Dup 1", kind 2, first story. An anchor in a story outside the list prints no
        // number.
        for (size_t i = 0; anchor && i < stories.size(); ++i)
            if (stories[i].GetUID() == anchor->GetStory())
                out << " in " << i + 1;
    }
    return out.str();
}

// Story 1: two anchors named "Dup", a hyperlink to the second, one to an inline list. Story 2:
// an anchor "Dup", an anchor "Far" and a hyperlink to an inline list of its own.
const char* const kStoryWithDuplicates = R"(<?xml version="1.0"?><Document><Story><ParagraphStyleRange>
<CharacterStyleRange><HyperlinkTextDestination Self="a1" Name="Dup"/><Content>One </Content>
<HyperlinkTextDestination Self="a2" Name="Dup"/><Content>two </Content></CharacterStyleRange>
<HyperlinkTextSource Self="s1" Name="S1"><CharacterStyleRange><Content>back</Content></CharacterStyleRange></HyperlinkTextSource>
<HyperlinkTextSource Self="s2" Name="S2"><CharacterStyleRange><Content>file</Content></CharacterStyleRange></HyperlinkTextSource>
</ParagraphStyleRange></Story>
<Hyperlink Self="h1" Name="H1" Source="s1"><Properties><Destination type="object">a2</Destination></Properties></Hyperlink>
<Hyperlink Self="h2" Name="H2" Source="s2"><Properties><Destination type="list"><ListItem type="string">a.pdf</ListItem></Destination></Properties></Hyperlink>
</Document>)";
// Imported beside the first story, it brings the document to three anchors named "Dup" and adds
// destinations that the first story has no use for.
const char* const kOtherStory = R"(<?xml version="1.0"?><Document><Story><ParagraphStyleRange>
<CharacterStyleRange><HyperlinkTextDestination Self="b1" Name="Dup"/><HyperlinkTextDestination Self="b2" Name="Far"/>
<Content>Other </Content></CharacterStyleRange>
<HyperlinkTextSource Self="s3" Name="S3"><CharacterStyleRange><Content>file</Content></CharacterStyleRange></HyperlinkTextSource>
</ParagraphStyleRange></Story>
<Hyperlink Self="h3" Name="H3" Source="s3"><Properties><Destination type="list"><ListItem type="string">b.pdf</ListItem></Destination></Properties></Hyperlink>
</Document>)";

// One story with a bold heading, a hyperlink, an insertion by Ann and a 2 by 2 table that spells
// out cell 1:1 alone. The Hyperlink element stands before the story that holds its source s1, so
// the import has to match references by Self and cannot rely on their order.
const char* const kFixture =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document>"
    "<HyperlinkURLDestination Self=\"d1\" DestinationURL=\"https://example.com/\"/>"
    "<Hyperlink Self=\"h1\" Source=\"s1\"><Properties><Destination "
    "type=\"object\">d1</Destination></Properties>"
    "</Hyperlink><Story>"
    "<ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/Heading 1\">"
    "<CharacterStyleRange FontStyle=\"Bold\" PointSize=\"14\"><Properties><AppliedFont type=\"string\">Arial"
    "</AppliedFont></Properties><Content>Title</Content><Br/></CharacterStyleRange></ParagraphStyleRange>"
    "<ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/Body\"><CharacterStyleRange>"
    "<Content>see </Content><HyperlinkTextSource Self=\"s1\"><Content>here</Content></HyperlinkTextSource>"
    "<Change ChangeType=\"InsertedText\" UserName=\"Ann\" UserColor=\"[1,2,3]\"><Content> "
    "new</Content></Change>"
    "<Br/><Table BodyRowCount=\"2\" ColumnCount=\"2\"><Row/><Row/><Column/><Column/>"
    "<Cell "
    "Name=\"1:1\"><ParagraphStyleRange><CharacterStyleRange><Content>cell</Content></CharacterStyleRange>"
    "</ParagraphStyleRange></Cell></Table><Br/><Content>after</Content></CharacterStyleRange>"
    "</ParagraphStyleRange></Story></Document>";

// Gives each test a new document and a matching pair of helpers: what Export writes into the bytes
// can be handed to Import as text.
class ExportStoryToICMLTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        fDocument = NewDocument("Export");
        // A fatal failure in SetUp keeps the test body from running, so the tests use fDocument
        // without checking it.
        ASSERT_NE(fDocument, nullptr);
    }
    void TearDown() override
    {
        // The switch is static and outlives a test. Resetting it here covers a test that ends
        // early, which would otherwise leave later exports throwing.
        Host::ICMLExportUtilsImpl::SetThrowsForTesting(false);
        ModelTest::TearDown();
    }

    // With the default null target each import makes a story of its own, so one document can hold
    // an original and its copy side by side.
    UIDRef Import(const std::string& icml, const UIDRef& target = UIDRef::gNull)
    {
        InterfacePtr<IPMStream> in(StreamUtil::CreatePointerStreamRead(icml.data(), icml.size()));
        UIDRef story;
        // EXPECT is needed because ASSERT cannot be used in a function that returns a value. After
        // a failed import the test goes on with whatever reference was set.
        EXPECT_EQ(ImportICMLIntoStory(story, in, fDocument, target), kSuccess);
        return story;
    }
    // The stream ends with this call while the bytes belong to the caller, who can read the text
    // and the write count afterwards. By default tracked changes stay changes in the ICML.
    ErrorCode Export(const UIDRef& story, CountingXferBytes& bytes, bool16 accept = kFalse)
    {
        XferWriteStream stream(bytes);
        return ExportStoryToICML(story, &stream, accept);
    }
    InterfacePtr<ICommandProcessor> Processor() const
    {
        return InterfacePtr<ICommandProcessor>(GetExecutionContextSession()->QueryCommandProcessor());
    }
    // What an export must leave as it was: content, change counters, undo and redo history.
    std::string DocumentState(const UIDRef& story) const
    {
        std::ostringstream out;
        out << Print(story);
        InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
        out << "counters " << text->GetTextChangeCount() << " " << text->GetFormatChangeCount() << " "
            << text->GetOtherChangeCount() << "\n";
        InterfacePtr<ICommandProcessor> processor(Processor());
        // Undo steps are listed by name and not just counted, so a step that was swapped for
        // another shows up as well.
        out << "redo " << processor->CountRedoSteps(fDocument) << "; undo";
        for (int32 i = 0; i < processor->CountUndoSteps(fDocument); ++i)
            out << " [" << processor->GetUndoStepName(fDocument, i).GetUTF8String() << "]";
        out << "\nthreads " << GetFrameThreadsShown(fDocument) << "\n";
        return out.str();
    }

    Host::Database* fDocument = nullptr;
};

TEST_F(ExportStoryToICMLTest, AStoryExportedAndImportedAgainIsTheSame)
{
    const UIDRef story = Import(kFixture);
    CountingXferBytes bytes;
    ASSERT_EQ(Export(story, bytes), kSuccess);
    EXPECT_NE(bytes.Text().find("PlatformName=\"$ID/\""), std::string::npos);
    // The imported models are compared, not the ICML texts: Self values carry object UIDs, so a
    // second story would be written differently even with the same content.
    const UIDRef again = Import(bytes.Text());
    EXPECT_EQ(Print(again), Print(story));
    // Two prints that both lost the link or the table would still be equal, hence the search for
    // each.
    EXPECT_NE(Print(again).find("{link https://example.com/}"), std::string::npos) << Print(again);
    EXPECT_NE(Print(again).find("table 2x2"), std::string::npos) << Print(again);
}

// What the ICML names, the document answers for: the fonts' PostScript names through its font
// lookup, the tables' Self (hexadecimal tail) through the table sizes.
TEST_F(ExportStoryToICMLTest, TheFontsAndTablesItNamesAreKnownToTheDocument)
{
    const UIDRef story = Import(kFixture);
    CountingXferBytes bytes;
    ASSERT_EQ(Export(story, bytes), kSuccess);
    const std::string icml = bytes.Text();

    InterfacePtr<IFontLookup> fonts(fDocument, fDocument->GetRootUID(), IID_IFONTLOOKUP);
    ASSERT_TRUE(fonts);
    ASSERT_NE(icml.find("PostScriptName=\"Arial-Bold\""), std::string::npos) << icml;
    InterfacePtr<IPMFont> font(
        fonts->QueryFontByPostScriptName(PMString("Arial-Bold"), 0, 0x40000000, 0.7, 0));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetFontName(IPMFont::kPlatformName).GetUTF8String(), "Arial Bold");
    // The lookup has to match the whole PostScript name: an empty name, the family alone and a
    // font the story does not use give no font.
    for (const char* unknown : {"", "Arial", "Helvetica-Bold"})
        EXPECT_FALSE(
            InterfacePtr<IPMFont>(fonts->QueryFontByPostScriptName(PMString(unknown), 0, 0, 0.7, 0)))
            << unknown;

    const size_t table = icml.find("<Table Self=\"");
    ASSERT_NE(table, std::string::npos);
    // The searched text is 13 characters long, so table + 13 is the first character of the Self
    // value and end is its closing quote.
    const size_t end = icml.find('"', table + 13);
    size_t tail = end;
    // Walks back from the quote over hexadecimal digits: a value ending in "u1f" leaves "1f",
    // which is read as UID 31. The cast matters because isxdigit is undefined for negative
    // characters.
    while (tail > table && std::isxdigit(static_cast<unsigned char>(icml[tail - 1])))
        --tail;
    const UID named(static_cast<uint32>(std::stoul(icml.substr(tail, end - tail), nullptr, 16)));
    // The fixture's table is named by the UID of its story, and the same UID opens the table sizes
    // below.
    EXPECT_EQ(named, story.GetUID());
    InterfacePtr<ITableModel> sizes(fDocument, named, IID_ITABLEMODEL);
    ASSERT_TRUE(sizes);
    EXPECT_GT(sizes->GetRowHeight(1, 1), 0.0);
    EXPECT_GT(sizes->GetColumnWidth(1, 1), 0.0);
    // A row's Self is the table's whole Self followed by "Row" and its number, so the two have to
    // change together.
    EXPECT_NE(icml.find("<Row Self=\"" + icml.substr(table + 13, end - table - 13) + "Row1\""),
              std::string::npos);
}

TEST_F(ExportStoryToICMLTest, TheSharedSampleSurvivesTheRoundTripInSeveralWrites)
{
    const std::filesystem::path sample =
        std::filesystem::path(VELTRO_SAMPLES_DIR) / "icml" / "pandoc-writer.icml";
    // A checkout without the shared samples skips this test and does not fail it.
    if (!std::filesystem::is_regular_file(sample))
        GTEST_SKIP() << "no sample " << sample;
    std::ifstream in(sample, std::ios::binary);
    const UIDRef story =
        Import(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    CountingXferBytes bytes;
    ASSERT_EQ(Export(story, bytes), kSuccess);
    // More than one write shows that the ICML arrives in pieces, so the round trip also covers the
    // seams between them.
    EXPECT_GT(bytes.fWrites, 1);
    const UIDRef again = Import(bytes.Text());
    EXPECT_EQ(Print(again), Print(story));
    const std::string hyperlinks = HyperlinksOf(story);
    // An import that dropped this hyperlink would drop it both times and leave the dumps equal, so
    // it is looked for by itself.
    EXPECT_NE(hyperlinks.find("'' -> kind 0 ''"), std::string::npos) << "the empty-URL hyperlink\n" << hyperlinks;
    EXPECT_EQ(HyperlinksOf(again), hyperlinks);
}

// A heading's anchor, an anchor inside a word, hyperlinks to a URL, to the anchor, to an inline
// list and to an empty URL: each travels with its names and place, under Selfs that end in the
// objects' UIDs.
TEST_F(ExportStoryToICMLTest, TheHyperlinkModelTravelsWithItsNamesAndPlaces)
{
    const std::string icml = R"(<?xml version="1.0" encoding="UTF-8"?><Document><Story>
<ParagraphStyleRange AppliedParagraphStyle="ParagraphStyle/Heading">
<HyperlinkTextDestination Self="t1" Name="Top"/>
<CharacterStyleRange><Content>Ti</Content><HyperlinkTextDestination Self="t2" Name="Mid" Hidden="true"/>
<Content>tle</Content><Br/></CharacterStyleRange></ParagraphStyleRange>
<ParagraphStyleRange AppliedParagraphStyle="ParagraphStyle/Body">
<HyperlinkTextSource Self="s1" Name="One"><CharacterStyleRange><Content>site</Content></CharacterStyleRange></HyperlinkTextSource>
<CharacterStyleRange><Content> &amp; </Content></CharacterStyleRange>
<HyperlinkTextSource Self="s2" Name="Two"><CharacterStyleRange><Content>top</Content></CharacterStyleRange></HyperlinkTextSource>
<HyperlinkTextSource Self="s3" Name="Three"><CharacterStyleRange><Content>file</Content></CharacterStyleRange></HyperlinkTextSource>
<HyperlinkTextSource Self="s4" Name=""><CharacterStyleRange><Content>none</Content></CharacterStyleRange></HyperlinkTextSource>
</ParagraphStyleRange></Story>
<HyperlinkURLDestination Self="d1" Name="link" DestinationURL="https://example.com/?a=1&amp;b=2"/>
<HyperlinkURLDestination Self="d2" Name="empty" DestinationURL="" Hidden="true"/>
<Hyperlink Self="h1" Name="Site &quot;1&quot;" Source="s1"><Properties><Destination type="object">d1</Destination></Properties></Hyperlink>
<Hyperlink Self="h2" Name="Back" Source="s2"><Properties><Destination type="object">t1</Destination></Properties></Hyperlink>
<Hyperlink Self="h3" Name="File" Source="s3"><Properties><Destination type="list"><ListItem type="string">docs/a.pdf</ListItem></Destination></Properties></Hyperlink>
<Hyperlink Self="h4" Name="" Source="s4"><Properties><Destination type="object">d2</Destination></Properties></Hyperlink>
</Document>)";
    const UIDRef story = Import(icml);
    const std::string before = HyperlinksOf(story);
    // "Title" and its paragraph end take indexes 0 to 5, so "site" starts at 6. The text " & "
    // takes three more, which puts "top" at 13, "file" at 16 and "none" at 20. Anchors take up no
    // text: the one between "Ti" and "tle" sits at 2.
    ASSERT_EQ(before, "'One' [6,10) 'Site \"1\"' -> kind 0 'https://example.com/?a=1&b=2'\n"
                      "'Two' [13,16) 'Back' -> kind 2 '#Top'\n"
                      "'Three' [16,20) 'File' -> kind 1 'docs/a.pdf' hidden\n"
                      "'' [20,24) '' -> kind 0 '' hidden\n"
                      "anchors at 0 2");
    CountingXferBytes bytes;
    ASSERT_EQ(Export(story, bytes), kSuccess);
    const std::string written = bytes.Text();
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    UIDList sources(story.GetDataBase());
    ASSERT_TRUE(Utils<IHyperlinkUtils>()->GetHyperlinkSources(text, nil, text->TotalLength(), sources));
    // Sources come in text order, so the first one is "One" and its hyperlink is the one named
    // Site "1".
    InterfacePtr<IHyperlinkSource> source(sources.GetRef(0), IID_IHYPERLINKSOURCE);
    char hex[16];
    // UIDs are written in lower-case hexadecimal without padding, so 31 gives "u1f". Eight digits
    // and the closing zero fit the buffer, which is used again for the hyperlink below.
    std::snprintf(hex, sizeof hex, "%x", sources.At(0).Get());
    EXPECT_NE(written.find("<HyperlinkTextSource Self=\"HyperlinkTextSource/u" + std::string(hex) + "\""),
              std::string::npos) << written;
    std::snprintf(hex, sizeof hex, "%x", source->GetHyperlink().Get());
    EXPECT_NE(written.find("<Hyperlink Self=\"Hyperlink/u" + std::string(hex) + "\""), std::string::npos)
        << written;
    EXPECT_EQ(HyperlinksOf(Import(written)), before) << written;
}

TEST_F(ExportStoryToICMLTest, TheAbortedAcceptAllLeavesDocumentAndHistoryAsBefore)
{
    const UIDRef story = Import(kFixture);
    ASSERT_EQ(ApplyStoryFlagsCommand(story, kTrue, kTrue), kSuccess) << "one undo step before the export";
    // The frame threads are part of DocumentState; switching them on makes an export that turned
    // them off visible.
    ASSERT_EQ(SetFrameThreadsShown(UIDRef(fDocument, fDocument->GetRootUID()), kTrue), kSuccess);
    const std::string before = DocumentState(story);
    // The insertion has to be there beforehand, or accepting all changes would have nothing to
    // accept and the test would prove nothing.
    ASSERT_NE(before.find("{inserted by Ann"), std::string::npos) << before;
    // Alerts must be on at the start, or the check after each export could not tell that the
    // setting was put back.
    ASSERT_TRUE(CAlert::GetShowAlerts());

    // Both runs use the same document, so the second one also shows that the first left nothing
    // behind.
    for (const bool16 accept : {kFalse, kTrue})
    {
        CountingXferBytes bytes;
        ASSERT_EQ(Export(story, bytes, accept), kSuccess);
        // With accept off the ICML must hold a Change element, with accept on it must not; one
        // comparison states both. The space after the name keeps longer element names from
        // matching.
        EXPECT_EQ(bytes.Text().find("<Change ") != std::string::npos, !accept)
            << "the changes are accepted for the ICML only when asked";
        EXPECT_EQ(DocumentState(story), before);
        EXPECT_TRUE(CAlert::GetShowAlerts());
        // A global error code left behind by the abort would get in the way of later commands,
        // although the export itself succeeded.
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    }
}

TEST_F(ExportStoryToICMLTest, TheDestinationStepsRenameAnchorsAndDropWhatTheStoryDoesNotNeed)
{
    const UIDRef first = Import(kStoryWithDuplicates);
    const UIDRef second = Import(kOtherStory);
    const std::vector<UIDRef> stories{first, second};
    const std::string before = DestinationsOf(fDocument, stories);
    // The inline lists carry no name of their own and show up under their hyperlinks' names, H2
    // and H3. Kind 2 is an anchor and kind 1 a list.
    ASSERT_EQ(before, "Dup/2 in 1, Dup/2 in 1, H2/1, Dup/2 in 2, Far/2 in 2, H3/1");

    MakeDestinationNamesUnique(fDocument);
    // The first "Dup" in table order keeps its name; the next two get 1 and 2 appended, across
    // both stories. Names that were unique already stay as they are.
    EXPECT_EQ(DestinationsOf(fDocument, stories), "Dup/2 in 1, Dup 1/2 in 1, H2/1, Dup 2/2 in 2, Far/2 in 2, H3/1");
    PruneHyperlinkDestinations(first);
    EXPECT_EQ(DestinationsOf(fDocument, stories), "Dup/2 in 1, Dup 1/2 in 1, H2/1")
        << "the other story's anchors and the list its own hyperlink needs go";
    PruneHyperlinkDestinations(first);
    EXPECT_EQ(DestinationsOf(fDocument, stories), "Dup/2 in 1, Dup 1/2 in 1, H2/1") << "nothing more to drop";
    // Three undos lead back to the recorded names and destinations, so the renaming and dropping
    // are ordinary steps of the document's history.
    for (int32 i = 0; i < 3; ++i)
        ASSERT_EQ(Processor()->Undo(fDocument), kSuccess);
    EXPECT_EQ(DestinationsOf(fDocument, stories), before);
}

// The ICML carries the renamed anchors; the document keeps its names, destinations and history.
TEST_F(ExportStoryToICMLTest, TheExportsRenamesAndPruningLastOnlyForTheICML)
{
    const UIDRef first = Import(kStoryWithDuplicates);
    const UIDRef second = Import(kOtherStory);
    // DocumentState does not list the document's destinations, so they are recorded separately.
    const std::string destinations = DestinationsOf(fDocument, {first, second});
    const std::string state = DocumentState(first);
    CountingXferBytes bytes;
    ASSERT_EQ(Export(first, bytes), kSuccess);
    const std::string icml = bytes.Text();
    // The closing quote in the first text keeps it from matching "Dup 1", so both names have to be
    // present.
    for (const char* name : {"Name=\"Dup\"", "Name=\"Dup 1\""})
        EXPECT_NE(icml.find(name), std::string::npos) << name << "\n" << icml;
    EXPECT_EQ(DestinationsOf(fDocument, {first, second}), destinations);
    EXPECT_EQ(DocumentState(first), state);
}

// The links of an object are the document's links whose object it is; the link utilities give
// the file of a "file" resource only.
TEST_F(ExportStoryToICMLTest, AnObjectsLinksAndTheirFiles)
{
    const UIDRef story = Import(kStoryWithDuplicates);
    const UIDRef other = Import(kOtherStory);
    const UIDRef file = Host::FindOrCreateLinkResource(fDocument, URI(WideString("file:///data/docs/a%20b.pdf")));
    const UIDRef web = Host::FindOrCreateLinkResource(fDocument, URI(WideString("https://example.com/a.pdf")));
    const UIDRef storyLink = Host::CreateLink(fDocument, story.GetUID(), file.GetUID());
    const UIDRef webLink = Host::CreateLink(fDocument, story.GetUID(), web.GetUID());
    // A link whose resource is the invalid UID stands for a link without a resource.
    const UIDRef bare = Host::CreateLink(fDocument, other.GetUID(), kInvalidUID);
    Utils<ILinkUtils> utils;
    ASSERT_TRUE(utils);

    struct Case
    {
        const char* what;
        UIDRef object;
        std::vector<UID> links;
    };
    const Case cases[] = {
        {"a story with two links, in the manager's order", story, {storyLink.GetUID(), webLink.GetUID()}},
        {"a story whose link has no resource", other, {bare.GetUID()}},
    };
    for (const Case& c : cases)
    {
        InterfacePtr<ILinksOfObject> links(c.object, IID_ILINKSOFOBJECT);
        ASSERT_TRUE(links) << c.what;
        UIDList found(fDocument);
        found.Append(UID(999)); // replaced, not added to
        links->GetLinks(&found);
        // The length is asserted before the loop, which would otherwise read past the end of a
        // list that is too short.
        ASSERT_EQ(found.Length(), static_cast<int32>(c.links.size())) << c.what;
        for (size_t i = 0; i < c.links.size(); ++i)
            EXPECT_EQ(found.At(static_cast<int32>(i)), c.links[i]) << c.what;
    }

    // The path starts with a recognizable value, so an output that was written can be told from
    // one that was left alone.
    IDFile path(std::string("/kept"));
    EXPECT_TRUE(utils->GetLinkFile(InterfacePtr<ILink>(storyLink, IID_ILINK), &path));
    // The URI's path comes back decoded, with %20 turned into a space.
    EXPECT_EQ(path.GetPath().GetUTF8String(), "/data/docs/a b.pdf");
    // A web resource and a missing resource both give false and leave the caller's path as it was.
    for (const UIDRef& link : {webLink, bare})
    {
        IDFile untouched(std::string("/kept"));
        EXPECT_FALSE(utils->GetLinkFile(InterfacePtr<ILink>(link, IID_ILINK), &untouched));
        EXPECT_EQ(untouched.GetPath().GetUTF8String(), "/kept");
    }
    EXPECT_FALSE(utils->GetLinkFile(nil, &path));
}

// Through the rewriting stream, a list destination's relative path becomes the full path of the
// hyperlink's linked file; a hyperlink without link keeps its path.
TEST_F(ExportStoryToICMLTest, AListDestinationsRelativePathBecomesItsLinkedFile)
{
    const UIDRef story = Import(kStoryWithDuplicates);
    const UIDRef other = Import(kOtherStory);
    InterfacePtr<IHyperlinkTable> table(fDocument, fDocument->GetRootUID(), IID_IHYPERLINKTABLE);
    UID listHyperlink;
    // The hyperlink is found by name because its UID is not known here. If none matches, the UID
    // keeps its invalid default and the assertion below stops the test.
    for (int32 i = 0; i < table->CountHyperlinks(); ++i)
        if (InterfacePtr<IHyperlink>(fDocument, table->GetNthHyperlink(i), IID_IHYPERLINK)->GetName() == PMString("H2"))
            listHyperlink = table->GetNthHyperlink(i);
    ASSERT_NE(listHyperlink, kInvalidUID);
    const UIDRef file = Host::FindOrCreateLinkResource(fDocument, URI(WideString("file:///data/docs/a.pdf")));
    // The link's object is the hyperlink, not the story, since the rewriting looks for the file by
    // hyperlink.
    Host::CreateLink(fDocument, listHyperlink, file.GetUID());

    for (const UIDRef& exported : {story, other})
    {
        ArICMLXferBytes bytes(exported);
        XferWriteStream stream(bytes);
        ASSERT_EQ(ExportStoryToICML(exported, &stream, kFalse), kSuccess);
        bytes.SetEndOfStream();
        const std::string icml =
            bytes.GetBlock() ? std::string(bytes.GetBlock()->Chars(), bytes.GetBlock()->length) : std::string();
        // The first story's "a.pdf" turns into the linked file's full path; the second story's
        // hyperlink has no link, so "b.pdf" stays as imported.
        const char* const expected = exported == story ? "<ListItem type=\"string\">/data/docs/a.pdf</ListItem>"
                                                       : "<ListItem type=\"string\">b.pdf</ListItem>";
        EXPECT_NE(icml.find(expected), std::string::npos) << icml;
    }
}

// The preparation runs outside the aborted sequence: the story and its note's story stay
// prepared after the export.
TEST_F(ExportStoryToICMLTest, TheExportPreparesTheStoryAndItsNestedStory)
{
    const UIDRef story = Import(kFixture);
    StoryParagraph paragraph;
    paragraph.runs.emplace_back();
    paragraph.runs.back().text = WideString("note");
    InterfacePtr<INestedStory> note(
        fDocument, Host::CreateNote(fDocument, story.GetUID(), 2, {paragraph}), IID_INESTEDSTORY);
    ASSERT_TRUE(note);
    // The snapshot is taken after the note is added, since adding it changes the story.
    const std::string before = DocumentState(story);
    CountingXferBytes bytes;
    ASSERT_EQ(Export(story, bytes), kSuccess);
    for (const UID uid : {story.GetUID(), note->GetStory()})
    {
        InterfacePtr<IExportPreparationObject> preparation(fDocument, uid, IID_IEXPORTPREPARATIONOBJECT);
        ASSERT_TRUE(preparation);
        // A Query method hands over a reference, and the temporary InterfacePtr releases it.
        EXPECT_TRUE(InterfacePtr<IPMUnknown>(preparation->QueryPrepared())) << uid.Get();
    }
    // The preparation that stays behind must not show in the content, the change counters or the
    // history.
    EXPECT_EQ(DocumentState(story), before);
}

TEST_F(ExportStoryToICMLTest, AStoppedOrRaisingExportLeavesTheDocumentAndGivesItsCode)
{
    const UIDRef story = Import(kFixture);
    const std::string before = DocumentState(story);
    {
        CountingXferBytes bytes;
        bytes.fRefuseFrom = 1;
        EXPECT_EQ(Export(story, bytes), kICMLExportStoppedError);
        EXPECT_EQ(bytes.fWrites, 1) << "no write after the one that took nothing";
        // The code is both returned and left as the global error, so it is cleared here before the
        // next case starts.
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kICMLExportStoppedError);
        ErrorUtils::PMClearGlobalError();
    }
    {
        Host::ICMLExportUtilsImpl::SetThrowsForTesting(true);
        DebugCapture debug;
        CountingXferBytes bytes;
        EXPECT_EQ(Export(story, bytes), kICMLHostExceptionError);
        // The exception comes before the first write, so the receiver gets no partial ICML.
        EXPECT_EQ(bytes.fWrites, 0);
        EXPECT_NE(debug.All().find("Caught InDesign exception during ICML export."), std::string::npos);
        // Set back at once so that the rest of the test runs with the normal utilities.
        Host::ICMLExportUtilsImpl::SetThrowsForTesting(false);
    }
    EXPECT_EQ(DocumentState(story), before);
    EXPECT_TRUE(CAlert::GetShowAlerts());
}

TEST_F(ExportStoryToICMLTest, AStopByTheUsersCancelIsACancelWithoutError)
{
    const UIDRef story = Import(kFixture);
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    InterfacePtr<IProgressBarManager> bars(application, IID_IPROGRESSBARMANAGER);
    ASSERT_TRUE(bars);
    const int32 bar = bars->StartProgressBar(PMString("Exporting"), 0, 0, 100, 1, kTrue);
    // The bar is cancelled before the export starts, so the refused first write counts as the
    // user's stop. The same refusal without a cancelled bar gives kICMLExportStoppedError in the
    // test above.
    bars->CancelBar(bar);
    CountingXferBytes bytes;
    bytes.fRefuseFrom = 1;
    EXPECT_EQ(Export(story, bytes), kCancel);
    // A cancel sets no global error, so there is nothing to clear afterwards.
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    bars->EndProgressBar(bar);
}
} // namespace
