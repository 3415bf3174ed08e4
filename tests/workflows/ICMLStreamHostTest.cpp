/*
 * Writes small ICML texts through streams attached to a document of the running host, then checks
 * the byte count each write returns and what became of the text. The font and table tests write
 * first and then take the finished block out of the stream with TakeText. The progress test never
 * looks at the bytes: it moves the platform clock by hand and reads the bar's text from the host's
 * UI, so the order of clock steps, writes and the cancel decides each result.
 */
#include <gtest/gtest.h>

#include <string>

#include "HostRuntime.h"
#include "IApplication.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IFontLookup.h"
#include "IProgressBarManager.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "fonts/FontLookupImpl.h"
#include "platform/Clock.h"
#include "support/HostFixture.h"
#include "database/Database.h"
#include "session/DocumentManager.h"
#include "ui/HostUI.h"
#include "support/CountedBlockText.h"
#include "workflows/ArICMLXferBytesWithProgress.h"

namespace
{
// ReleaseBlock takes the block from the stream and the CountedBlockPtr holds it while the text is
// copied, so call this after the last write.
std::string TakeText(ArMemoryXferBytes& stream)
{
    return TextOfBlock(CountedBlockPtr(stream.ReleaseBlock()));
}

// Returns the stream's own count: the full size means the write was accepted, 0 that it was
// refused.
uint32 WriteText(IXferBytes& stream, const std::string& text)
{
    return stream.Write(text.data(), static_cast<uint32>(text.size()));
}

// The platform name is the bare prefix "$ID/", which the font test expects to count as empty and
// to be filled.
const std::string kFontICML = "<Document><FontFamily><Font PostScriptName=\"$ID/MinionPro-Regular\" "
                              "PlatformName=\"$ID/\" /></FontFamily></Document>";
} // namespace

TEST(HostFontsList, Lines)
{
    // One line for each rule: the '\r' before a line break is dropped, and comments, blank lines,
    // lines without a tab and lines with an empty half are skipped. Only the first tab splits, so
    // C keeps "C & D\tx", and the last line needs no line break.
    const auto fonts =
        Host::ParseFontsList("# comment\nA-Bold\tA Bold\r\n\nnotab\n\tempty\nB\t\nC\tC & D\tx\nlast\tLast");
    const std::map<std::string, std::string> expected = {
        {"A-Bold", "A Bold"}, {"C", "C & D\tx"}, {"last", "Last"}};
    EXPECT_EQ(fonts, expected);
}

class ICMLStreamInHost : public HostFixture
{
protected:
    IDataBase* NewDocument() { return fRuntime->Documents().NewDocument(); }
    // Released before the host stops.
    static InterfacePtr<IProgressBarManager> QueryBars()
    {
        // The application is held just for this query; the reference that QueryInterface returns
        // passes to the caller's InterfacePtr.
        InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
        return InterfacePtr<IProgressBarManager>(
            static_cast<IProgressBarManager*>(application->QueryInterface(IID_IPROGRESSBARMANAGER)));
    }
};

TEST_F(ICMLStreamInHost, TheDocumentsFontLookupFillsEmptyPlatformNames)
{
    IDataBase* database = NewDocument();
    const UIDRef document(database, database->GetRootUID());
    InterfacePtr<IFontLookup> lookup(document, UseDefaultIID());
    ASSERT_TRUE(lookup);
    InterfacePtr<IPMFont> font(
        lookup->QueryFontByPostScriptName(PMString("MinionPro-Bold"), 0, 0x40000000, 0.7, 0));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetFontName(IPMFont::kPlatformName).GetUTF8String(), "Minion Pro Bold");
    EXPECT_FALSE(
        InterfacePtr<IPMFont>(lookup->QueryFontByPostScriptName(PMString("NoSuchFont"), 0, 0, 0.7, 0)));

    const std::string expected = "<Document><FontFamily><Font PostScriptName=\"$ID/MinionPro-Regular\" "
                                 "PlatformName=\"Minion Pro Regular\" /></FontFamily></Document>";
    // Both ways of naming the document: any object of its database, or the document itself.
    ArICMLXferBytes byObject(UIDRef(database, database->GetRootUID()));
    ASSERT_EQ(WriteText(byObject, kFontICML), kFontICML.size());
    EXPECT_EQ(TakeText(byObject), expected);
    InterfacePtr<IDocument> documentInterface(document, UseDefaultIID());
    ArICMLXferBytes byDocument(documentInterface.get());
    ASSERT_EQ(WriteText(byDocument, kFontICML), kFontICML.size());
    EXPECT_EQ(TakeText(byDocument), expected);

    // Without a database there is no lookup to ask, so the write still succeeds and the text comes
    // back byte for byte.
    ArICMLXferBytes withoutDocument(UIDRef(nil, kInvalidUID));
    ASSERT_EQ(WriteText(withoutDocument, kFontICML), kFontICML.size());
    EXPECT_EQ(TakeText(withoutDocument), kFontICML);
}

TEST_F(ICMLStreamInHost, TablesAreSizedOnThisHost)
{
    // The application's value is 5 here; a table the document does not have gets 72 points.
    IDataBase* database = NewDocument();
    const std::string icml = "<Document><Story><ParagraphStyleRange><CharacterStyleRange><Table Self=\"u99\">"
                             "<Row Self=\"u99Row0\" /></Table></CharacterStyleRange></ParagraphStyleRange>"
                             "</Story></Document>";
    ArICMLXferBytes stream(UIDRef(database, database->GetRootUID()));
    ASSERT_EQ(WriteText(stream, icml), icml.size());
    // The two blanks are expected: one stood before the "/>" already, the other leads the inserted
    // attribute.
    EXPECT_NE(TakeText(stream).find("<Row Self=\"u99Row0\"  SingleRowHeight=\"72\" />"), std::string::npos);
}

TEST_F(ICMLStreamInHost, ProgressShowsTheSizeAndACancelStopsTheWriter)
{
    IDataBase* database = NewDocument();
    const UIDRef document(database, database->GetRootUID());
    const std::string piece(20000, 'x');
    {
        // The clock moves well past the 250 ms interval, so it is the missing bar, not the
        // interval, that lets this write through.
        ArICMLXferBytesWithProgress noBar(document);
        Platform::AdvanceClock(1000);
        EXPECT_EQ(WriteText(noBar, piece), piece.size()) << "without a bar nothing cancels";
    }

    const InterfacePtr<IProgressBarManager> bars = QueryBars();
    const int32 bar =
        bars->StartProgressBar(PMString("Export"), IProgressBarManager::kRangeBar, 0, 100, 0, kTrue);
    ASSERT_GT(bar, 0);
    ArICMLXferBytesWithProgress stream(document);
    EXPECT_EQ(WriteText(stream, piece), piece.size());
    Platform::AdvanceClock(250);
    EXPECT_EQ(WriteText(stream, piece), piece.size());
    // This pointer is read again after later writes, so the UI must keep the bar's record in place
    // until EndProgressBar.
    const Host::HostUI::Bar* shown = fRuntime->UI().FindBar(bar);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "40KB") << "40,000 bytes, rounded up to whole kilobytes";

    bars->CancelBar(bar);
    EXPECT_EQ(WriteText(stream, piece), piece.size()) << "the bar is asked only every 250 ms";
    Platform::AdvanceClock(250);
    // The refused piece still counts in the text: four pieces are 80,000 bytes, 78.1 KB, shown as
    // 79KB.
    EXPECT_EQ(WriteText(stream, piece), 0u);
    EXPECT_EQ(shown->text, "79KB");
    // The clock has not moved since the last write, so this refusal comes from the remembered
    // cancel.
    EXPECT_EQ(WriteText(stream, piece), 0u) << "a cancel keeps the writes failing";

    stream.Flush();
    EXPECT_EQ(shown->text, "");
    Platform::AdvanceClock(1000);
    EXPECT_EQ(WriteText(stream, piece), piece.size()) << "after the flush the bar is not asked again";
    bars->EndProgressBar(bar);
}
