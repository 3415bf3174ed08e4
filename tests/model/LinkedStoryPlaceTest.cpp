// A place that replaces a linked story keeps the story's text as it stands as its local
// snapshot, for the merge that the import then makes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ErrorUtils.h"
#include "IPMStream.h"
#include "InterfacePtr.h"
#include "ModelFixture.h"
#include "StreamUtil.h"
#include "URI.h"
#include "icml/ICMLExportUtilsImpl.h"
#include "support/DebugCapture.h"
#include "workflows/ICMLImport.h"
#include "workflows/LinkedStoryPlace.h"
#include "workflows/StoryMetadata.h"

namespace
{
// The words inside Content are what the first test looks for in the new snapshot; the snapshots
// stored by hand don't contain them.
const char* const kStory = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document><Story><ParagraphStyleRange "
                           "AppliedParagraphStyle=\"ParagraphStyle/$ID/NormalParagraphStyle\"><CharacterStyleRange>"
                           "<Content>Edited here</Content></CharacterStyleRange></ParagraphStyleRange></Story></Document>";

// Callers pass .get() of the returned temporary, which lives until that call ends.
CountedBlockPtr Block(const std::string& text)
{
    return CountedBlockPtr(NewCountedBlock(text.size(), text.data()));
}

// The length comes from the block, not from a terminator. A null block reads as (none), which
// tells it from an empty one.
std::string Text(const CountedBlockPtr& block)
{
    return block ? std::string(block->Chars(), block->length) : std::string("(none)");
}

class LinkedStoryPlaceTest : public ModelTest
{
protected:
    // The import fills fStory, the story both tests prepare. A failed assertion here makes
    // GoogleTest skip the test body.
    void SetUp() override
    {
        ModelTest::SetUp();
        Host::Database* document = NewDocument("Report");
        ASSERT_NE(document, nullptr);
        InterfacePtr<IPMStream> in(StreamUtil::CreatePointerStreamRead(kStory, std::strlen(kStory)));
        ASSERT_EQ(ImportICMLIntoStory(fStory, in, document, UIDRef::gNull), kSuccess);
        fURI.SetURI(WideString("VTGDocs://user@example.test@/document:abc?name=Plan"));
    }
    // The throw switch and the global error outlive a test, so both are put back here, even after
    // a failure, and can't reach the next one.
    void TearDown() override
    {
        Host::ICMLExportUtilsImpl::SetThrowsForTesting(false);
        ErrorUtils::PMClearGlobalError();
        ModelTest::TearDown();
    }
    UIDRef fStory;
    URI fURI;
};

TEST_F(LinkedStoryPlaceTest, OnlyALinkedStorysSnapshotIsReplacedByItsTextAsItStands)
{
    // Not linked: the conversion path follows, nothing is stored.
    EXPECT_EQ(PrepareLinkedStoryForPlace(fStory, fURI), kSuccess);
    EXPECT_EQ(GetLocalSnapshot(fStory), nullptr);

    // Linked, with the snapshot an earlier merge left behind.
    PutLastRemoteRaw(fStory, Block("{\"documentId\": \"abc\"}").get());
    // This text has the word "earlier" and the story hasn't, so the two searches below tell a
    // replaced snapshot from one that was kept or added to.
    PutLocalSnapshot(fStory, Block("<?xml version=\"1.0\"?><earlier/>").get());
    EXPECT_EQ(PrepareLinkedStoryForPlace(fStory, fURI), kSuccess);
    const std::string snapshot = Text(GetLocalSnapshot(fStory));
    EXPECT_NE(snapshot.find("<Content>Edited here</Content>"), std::string::npos) << snapshot;
    EXPECT_EQ(snapshot.find("earlier"), std::string::npos) << snapshot;
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
}

TEST_F(LinkedStoryPlaceTest, AFailedExportIsReportedAsTheMergesFailureAndKeepsTheSnapshot)
{
    PutLastRemoteRaw(fStory, Block("{\"documentId\": \"abc\"}").get());
    PutLocalSnapshot(fStory, Block("<?xml version=\"1.0\"?><earlier/>").get());
    Host::ICMLExportUtilsImpl::SetThrowsForTesting(true);
    DebugCapture debug;
    // The exception doesn't leave the call: the caller gets kCancel, the global error holds the
    // same code with a message, and the cause goes to the debug output.
    EXPECT_EQ(PrepareLinkedStoryForPlace(fStory, fURI), kCancel);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kCancel);
    const std::string message = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    EXPECT_NE(message.find("could not be merged"), std::string::npos) << message;
    EXPECT_NE(debug.All().find("update prep failed"), std::string::npos) << debug.All();
    // The whole text is compared, so a half-replaced snapshot would fail too.
    EXPECT_EQ(Text(GetLocalSnapshot(fStory)), "<?xml version=\"1.0\"?><earlier/>");
}
} // namespace
