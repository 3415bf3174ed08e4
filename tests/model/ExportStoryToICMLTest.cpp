#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CAlert.h"
#include "ErrorUtils.h"
#include "IApplication.h"
#include "ICommandProcessor.h"
#include "IProgressBarManager.h"
#include "ISession.h"
#include "IStoryContent.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "ModelFixture.h"
#include "StoryScenarioCommands.h"
#include "icml/ICMLExportUtilsImpl.h"
#include "streams/ByteStream.h"
#include "support/DebugCapture.h"
#include "workflows/ArMemoryXferBytes.h"
#include "workflows/ExportStoryToICML.h"
#include "workflows/FrameThreadsShownState.h"
#include "workflows/ICMLImport.h"

namespace
{
// Memory transfer bytes that count their writes and, when told, take nothing from a write on.
class CountingXferBytes final : public ArMemoryXferBytes
{
public:
    uint32 Write(const void* buffer, uint32 count) override
    {
        ++fWrites;
        if (fRefuseFrom > 0 && fWrites >= fRefuseFrom)
            return 0;
        return ArMemoryXferBytes::Write(buffer, count);
    }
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
    explicit XferWriteStream(IXferBytes& bytes) : fBytes(bytes) {}
    IPMUnknown* QueryInterface(PMIID) const override { return nil; }
    void AddRef() const override {}
    void Release() const override {}
    bool16 IsReading() const override { return kFalse; }
    bool16 IsWriting() const override { return kTrue; }
    int32 XferByte(uint8* buffer, int32 count) override
    {
        return count > 0 ? static_cast<int32>(fBytes.Write(buffer, static_cast<uint32>(count))) : 0;
    }
    int32 GetStreamState() const override { return fBytes.GetStreamState(); }
    void SetStreamState(int32) override {}
    void Flush() override { fBytes.Flush(); }
    void SetEndOfStream() override { fBytes.SetEndOfStream(); }
    bool16 Open() override { return kTrue; }
    int64 GetLength() const override { return -1; }
    int64 Seek(int64 offset, int32 mode) override { return static_cast<int64>(fBytes.Seek(offset, mode)); }
    int64 Tell() const override { return 0; }
    void Close() override {}

private:
    IXferBytes& fBytes;
};

std::string Print(const UIDRef& story)
{
    InterfacePtr<IStoryContent> content(story, IID_ISTORYCONTENT);
    std::ostringstream out;
    if (content)
        StoryScenarioCommands::PrintParagraphs(content->GetParagraphs(), out, "");
    return out.str();
}

const char* const kFixture =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document>"
    "<HyperlinkURLDestination Self=\"d1\" DestinationURL=\"https://example.com/\"/>"
    "<Hyperlink Self=\"h1\" Source=\"s1\"><Properties><Destination type=\"object\">d1</Destination></Properties>"
    "</Hyperlink><Story>"
    "<ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/Heading 1\">"
    "<CharacterStyleRange FontStyle=\"Bold\" PointSize=\"14\"><Properties><AppliedFont type=\"string\">Arial"
    "</AppliedFont></Properties><Content>Title</Content><Br/></CharacterStyleRange></ParagraphStyleRange>"
    "<ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/Body\"><CharacterStyleRange>"
    "<Content>see </Content><HyperlinkTextSource Self=\"s1\"><Content>here</Content></HyperlinkTextSource>"
    "<Change ChangeType=\"InsertedText\" UserName=\"Ann\" UserColor=\"[1,2,3]\"><Content> new</Content></Change>"
    "<Br/><Table BodyRowCount=\"2\" ColumnCount=\"2\"><Row/><Row/><Column/><Column/>"
    "<Cell Name=\"1:1\"><ParagraphStyleRange><CharacterStyleRange><Content>cell</Content></CharacterStyleRange>"
    "</ParagraphStyleRange></Cell></Table><Br/><Content>after</Content></CharacterStyleRange>"
    "</ParagraphStyleRange></Story></Document>";

class ExportStoryToICMLTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        fDocument = NewDocument("Export");
        ASSERT_NE(fDocument, nullptr);
    }
    void TearDown() override
    {
        Host::ICMLExportUtilsImpl::SetThrowsForTesting(false);
        ModelTest::TearDown();
    }

    UIDRef Import(const std::string& icml, const UIDRef& target = UIDRef::gNull)
    {
        InterfacePtr<IPMStream> in(StreamUtil::CreatePointerStreamRead(icml.data(), icml.size()));
        UIDRef story;
        EXPECT_EQ(ImportICMLIntoStory(story, in, fDocument, target), kSuccess);
        return story;
    }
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
    const UIDRef again = Import(bytes.Text());
    EXPECT_EQ(Print(again), Print(story));
    EXPECT_NE(Print(again).find("{link https://example.com/}"), std::string::npos) << Print(again);
    EXPECT_NE(Print(again).find("table 2x2"), std::string::npos) << Print(again);
}

TEST_F(ExportStoryToICMLTest, TheSharedSampleSurvivesTheRoundTripInSeveralWrites)
{
    const std::filesystem::path sample = std::filesystem::path(VELTRO_SAMPLES_DIR) / "icml" / "pandoc-writer.icml";
    if (!std::filesystem::is_regular_file(sample))
        GTEST_SKIP() << "no sample " << sample;
    std::ifstream in(sample, std::ios::binary);
    const UIDRef story =
        Import(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    CountingXferBytes bytes;
    ASSERT_EQ(Export(story, bytes), kSuccess);
    EXPECT_GT(bytes.fWrites, 1);
    EXPECT_EQ(Print(Import(bytes.Text())), Print(story));
}

TEST_F(ExportStoryToICMLTest, TheAbortedAcceptAllLeavesDocumentAndHistoryAsBefore)
{
    const UIDRef story = Import(kFixture);
    ASSERT_EQ(ApplyStoryFlagsCommand(story, kTrue, kTrue), kSuccess) << "one undo step before the export";
    ASSERT_EQ(SetFrameThreadsShown(UIDRef(fDocument, fDocument->GetRootUID()), kTrue), kSuccess);
    const std::string before = DocumentState(story);
    ASSERT_NE(before.find("{inserted by Ann"), std::string::npos) << before;
    ASSERT_TRUE(CAlert::GetShowAlerts());

    for (const bool16 accept : {kFalse, kTrue})
    {
        CountingXferBytes bytes;
        ASSERT_EQ(Export(story, bytes, accept), kSuccess);
        EXPECT_EQ(bytes.Text().find("<Change ") != std::string::npos, !accept)
            << "the changes are accepted for the ICML only when asked";
        EXPECT_EQ(DocumentState(story), before);
        EXPECT_TRUE(CAlert::GetShowAlerts());
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    }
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
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kICMLExportStoppedError);
        ErrorUtils::PMClearGlobalError();
    }
    {
        Host::ICMLExportUtilsImpl::SetThrowsForTesting(true);
        DebugCapture debug;
        CountingXferBytes bytes;
        EXPECT_EQ(Export(story, bytes), kICMLHostExceptionError);
        EXPECT_EQ(bytes.fWrites, 0);
        EXPECT_NE(debug.All().find("Caught InDesign exception during ICML export."), std::string::npos);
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
    bars->CancelBar(bar);
    CountingXferBytes bytes;
    bytes.fRefuseFrom = 1;
    EXPECT_EQ(Export(story, bytes), kCancel);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    bars->EndProgressBar(bar);
}
} // namespace
