/*
 * Checks the blobs kept with a story: how they are packed and read back, when they make a story
 * count as linked, and how they are moved to another story or dumped to files. Tests write either
 * through the Put functions, which compress, or straight into the keyed data, which lets them
 * choose the exact stored bytes. Reading goes through the metadata functions, so both forms pass
 * the same unpacking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <zlib.h>

#include "IKeyedStoryData.h"
#include "InterfacePtr.h"
#include "ModelFixture.h"
#include "workflows/StoryMetadata.h"

namespace
{
// "<nil>" keeps a missing block apart from one that is present but empty, which gives "".
std::string Text(const CountedBlockPtr& block)
{
    return block ? std::string(block->Chars(), block->length) : "<nil>";
}

// The pointer owns the block. Where a test passes Block(...).get(), the temporary lives until the
// end of that statement, which covers the whole call.
CountedBlockPtr Block(const std::string& text)
{
    return CountedBlockPtr(NewCountedBlock(text.size(), text.data()));
}

std::string RawDeflate(const std::string& text)
{
    z_stream stream{};
    // Negative window bits make zlib write raw DEFLATE, without the zlib header and checksum.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // compressBound gives the worst-case size, so the single deflate call with Z_FINISH has room
    // to end the stream.
    std::string out(compressBound(static_cast<uLong>(text.size())), '\0');
    // zlib declares its input pointer non-const but only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts off the unused tail: with 60 bytes allotted and 40 still free, 20 remain.
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

class StoryMetadata : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        fDocument = NewDocument("Blobs");
    }
    UIDRef NewStory() { return UIDRef(fDocument, fDocument->NewUID(kTextStoryBoss)); }
    InterfacePtr<IKeyedStoryData> Data(const UIDRef& story)
    {
        return InterfacePtr<IKeyedStoryData>(story, IID_IKEYEDSTORYDATA);
    }
    // Goes around the Put functions, so nothing compresses or alters the bytes on the way in.
    void Store(const UIDRef& story, StoryDataKeyID key, const std::string& bytes)
    {
        Data(story)->Write(key, bytes.data(), static_cast<int32>(bytes.size()));
    }

    Host::Database* fDocument = nullptr;
};

TEST_F(StoryMetadata, StoredFormsReadBackOrReadAsNothing)
{
    const UIDRef story = NewStory();
    struct Case
    {
        const char* what;
        std::string stored;
        std::string read;
    };
    // Bytes that do not inflate are not all treated alike: a JSON text is given back as stored,
    // damaged bytes read as nothing. XML is recognised by its opening mark, but only when more
    // than those five bytes are there. The shortened stream lacks its end, and the part that could
    // be inflated must not be passed off as the value.
    const Case cases[] = {
        {"raw DEFLATE inflates", RawDeflate("{\"doc\": 1}"), "{\"doc\": 1}"},
        {"old uncompressed XML reads as stored", "<?xml version=\"1.0\"?><Document/>",
         "<?xml version=\"1.0\"?><Document/>"},
        {"exactly five bytes of XML mark are inflated, and fail", "<?xml", "<nil>"},
        {"a raw document stored uncompressed when compression failed", "{\"title\": \"T\"}", "{\"title\": \"T\"}"},
        {"damaged bytes", std::string("\x01\xff\x13\x99garbage", 11), "<nil>"},
        {"a deflate stream cut short", RawDeflate(std::string(5000, 'x')).substr(0, 6), "<nil>"},
    };
    for (const Case& c : cases)
    {
        // The cases share one story and one key, so each write replaces the value of the case
        // before.
        Store(story, kStoryMergeResultKey, c.stored);
        EXPECT_EQ(Text(GetStoryMetadata(story, kStoryMergeResultKey)), c.read) << c.what;
    }
    EXPECT_EQ(Text(GetStoryMetadata(story, kStoryMergeBaseKey)), "<nil>") << "an absent key";
}

TEST_F(StoryMetadata, AValueThatInflatesPastTheCapReadsAsNothing)
{
    // 1 << 20 is 1,048,576 zero bytes, which shrink to a tiny fraction of that; the stored size
    // therefore says nothing about the size after inflating.
    const std::string deflated = RawDeflate(std::string(1 << 20, '\0'));
    ASSERT_LT(deflated.size(), 2000u) << "a small stored value";
    EXPECT_EQ(Text(UnpackStoredMetadata(Block(deflated), kStoryMergeResultKey, (1 << 20) - 1)), "<nil>");
    // The cap is inclusive: a value of exactly 1,048,576 bytes passes, while a cap one byte lower
    // refuses it whole instead of cutting it.
    EXPECT_EQ(UnpackStoredMetadata(Block(deflated), kStoryMergeResultKey, 1 << 20)->length, 1u << 20);
}

TEST_F(StoryMetadata, PutsCompressRemoveAndTheRawKeysMakeALinkedStory)
{
    const UIDRef story = NewStory();
    // 10 characters before the filler, 4,000 in it and 2 after it make 4,012 bytes, against fewer
    // than 200 once stored.
    const std::string raw = "{\"body\": \"" + std::string(4000, 'a') + "\"}";
    EXPECT_FALSE(IsLinkedStory(story));
    EXPECT_EQ(PutLastRemoteRaw(story, Block(raw).get()), kSuccess);
    EXPECT_LT(Data(story)->GetSize(kStoryRemoteRawKey), 200) << "stored compressed";
    EXPECT_EQ(Text(GetLastRemoteRaw(story)), raw);
    EXPECT_TRUE(IsLinkedStory(story));

    Store(story, kStoryLegacyRemoteRawKey, RawDeflate("{\"legacy\": 1}"));
    EXPECT_EQ(Text(GetLastRemoteRaw(story)), raw) << "the newer key wins";
    // Putting nullptr removes the newer key only, so the legacy value shows through and the story
    // stays linked. It stops being linked once both keys are gone.
    EXPECT_EQ(PutLastRemoteRaw(story, nullptr), kSuccess);
    EXPECT_EQ(Text(GetLastRemoteRaw(story)), "{\"legacy\": 1}");
    EXPECT_TRUE(IsLinkedStory(story));
    Data(story)->Remove(kStoryLegacyRemoteRawKey);
    EXPECT_FALSE(IsLinkedStory(story));

    // Without keyed data a put only logs, and still answers 0.
    EXPECT_EQ(PutMergeBase(UIDRef(fDocument, fDocument->GetRootUID()), Block("x").get()), kSuccess);
}

TEST_F(StoryMetadata, MovingKeepsTheSourceUnlessTheWriteSucceededOrTheDestinationIsNone)
{
    const UIDRef source = NewStory();
    const UIDRef destination = NewStory();
    auto fill = [&]
    {
        PutLastRemoteRaw(source, Block("{\"raw\": 1}").get());
        PutLocalSnapshot(source, Block("<?xml version=\"1.0\"?><snapshot/>").get());
        PutMergeResult(source, Block("<?xml version=\"1.0\"?><result/>").get());
    };
    fill();
    // With the last argument false this is a copy; true asks for the source to be stripped as
    // well.
    EXPECT_EQ(MoveStoryMetadata(destination, source, false), kSuccess);
    EXPECT_EQ(Text(GetLastRemoteRaw(destination)), "{\"raw\": 1}");
    EXPECT_EQ(Text(GetLocalSnapshot(destination)), "<?xml version=\"1.0\"?><snapshot/>");
    EXPECT_TRUE(IsLinkedStory(source)) << "without the flag the source keeps everything";

    // A destination that cannot take the data: the source keeps it.
    const UIDRef noStory(fDocument, fDocument->GetRootUID());
    // The document's root object takes no keyed data. A put on it still answers kSuccess, but a
    // move has to report the failure, or the source would be stripped with no copy made.
    EXPECT_NE(MoveStoryMetadata(noStory, source, true), kSuccess);
    EXPECT_TRUE(IsLinkedStory(source));
    EXPECT_EQ(Text(GetLocalSnapshot(source)), "<?xml version=\"1.0\"?><snapshot/>");

    // No destination and the flag: the source is stripped.
    EXPECT_EQ(MoveStoryMetadata(UIDRef::gNull, source, true), kSuccess);
    EXPECT_FALSE(IsLinkedStory(source));
    // An absent key has size 0. The raw document is already covered by IsLinkedStory.
    for (const StoryDataKeyID key : {kStoryLocalSnapshotKey, kStoryMergeBaseKey, kStoryMergeResultKey})
        EXPECT_EQ(Data(source)->GetSize(key), 0);

    // Without a raw document nothing moves.
    PutLocalSnapshot(source, Block("<?xml version=\"1.0\"?><kept/>").get());
    // The source lost its raw document in the step before, and a snapshot alone is not enough for
    // a move: the call fails and strips nothing, even with the flag set.
    EXPECT_EQ(MoveStoryMetadata(destination, source, true), kFailure);
    EXPECT_EQ(Text(GetLocalSnapshot(source)), "<?xml version=\"1.0\"?><kept/>");
}

TEST_F(StoryMetadata, DumpWritesTheBlobsPresentAndPrefersTheLegacyRawKey)
{
    const UIDRef story = NewStory();
    PutLastRemoteRaw(story, Block("{\"new\": 1}").get());
    // With both raw keys present the dump takes the legacy one, the opposite of GetLastRemoteRaw,
    // which prefers the newer.
    Store(story, kStoryLegacyRemoteRawKey, RawDeflate("{\"old\": 1}"));
    PutMergeResult(story, Block("<?xml version=\"1.0\"?><r/>").get());
    const std::filesystem::path folder = Scratch("dump");
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the dump runs.
    std::ofstream(folder / "base.txt") << "from an earlier dump";
    EXPECT_EQ(DumpMergeFiles(story, IDFile(folder.string())), kSuccess);
    auto read = [&](const char* name)
    {
        std::ifstream in(folder / name);
        return in ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) : "<none>";
    };
    EXPECT_EQ(read("doc1.txt"), "{\"old\": 1}");
    EXPECT_EQ(read("result.txt"), "<?xml version=\"1.0\"?><r/>");
    EXPECT_EQ(read("base.txt"), "<none>") << "a missing blob leaves no file";
    EXPECT_EQ(read("doc2.txt"), "<none>");
    // The target folder has to exist already; the dump fails rather than creating it.
    EXPECT_EQ(DumpMergeFiles(story, IDFile((folder / "missing").string())), kFailure);
}
} // namespace
