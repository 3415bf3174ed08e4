/*
 * Checks how counted blocks are sized, grown, refused and freed, through a slot that holds the
 * block pointer and through a plain pointer to the bytes. A resize may move the block, so the
 * tests go on with the pointer in the slot or the one returned. A refused resize leaves the old
 * block with its owner, who still has to free it.
 */
#include "foundation/CountedBlock.h"

#include <cstring>

#include <gtest/gtest.h>

#include "memory/AllocatorStats.h"

namespace
{
struct SizingCase
{
    uint64 length;
    uint32 capacity;
};

TEST(CountedBlock, NewBlockCapacityFollowsTheGranule)
{
    // The capacity is a multiple of 256 less 8, and stays above the length by one or more. Length
    // 247 needs 247 + 1 + 8 = 256 and gets 248; length 248 needs 257, so it goes to 512 and gets
    // 504.
    const SizingCase cases[] = {{0, 248}, {1, 248}, {247, 248}, {248, 504}, {1000, 1016}};
    for (const auto& c : cases)
    {
        CountedBlock* block = NewCountedBlock(c.length, nullptr);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->capacity, c.capacity) << c.length;
        EXPECT_EQ(block->length, c.length);
        EXPECT_GT(block->capacity, block->length);
        FreeCountedBlock(block);
    }
}

TEST(CountedBlock, ResizeKeepsTheBlockWhileItFitsAndNeverShrinks)
{
    CountedBlock* block = NewCountedBlock(10, "0123456789");
    ASSERT_NE(block, nullptr);
    CountedBlock* slot = block;
    ASSERT_TRUE(ResizeCountedBlock(&slot, 100, 1));
    EXPECT_EQ(slot, block);
    EXPECT_EQ(slot->length, 100u);
    EXPECT_EQ(std::memcmp(slot->Bytes(), "0123456789", 10), 0);

    // One past what capacity 248 can take. The block grows to 504 and the first ten bytes have to
    // come along.
    ASSERT_TRUE(ResizeCountedBlock(&slot, 248, 1));
    EXPECT_EQ(slot->capacity, 504u);
    EXPECT_EQ(std::memcmp(slot->Bytes(), "0123456789", 10), 0);

    ASSERT_TRUE(ResizeCountedBlock(&slot, 3, 1));
    EXPECT_EQ(slot->capacity, 504u);
    EXPECT_EQ(slot->length, 3u);
    FreeCountedBlock(slot);
}

TEST(CountedBlock, PastOneMebibyteGrowsInWholeMebibytes)
{
    CountedBlock* slot = NewCountedBlock(16, nullptr);
    ASSERT_TRUE(ResizeCountedBlock(&slot, 1048576, 1));
    // A capacity of 1 MiB less 8 would be below the length, so this growth reaches at least 2 MiB
    // less 8.
    EXPECT_EQ((slot->capacity + 8) % 1048576, 0u);
    EXPECT_GT(slot->capacity, slot->length);
    FreeCountedBlock(slot);

    // A first allocation keeps 256-byte steps even when large.
    CountedBlock* fresh = nullptr;
    ASSERT_TRUE(ResizeCountedBlock(&fresh, 2000000, 1));
    EXPECT_EQ((fresh->capacity + 8) % 256, 0u);
    FreeCountedBlock(fresh);
}

TEST(CountedBlock, StreamGranularityIsHonoured)
{
    CountedBlock* slot = nullptr;
    ASSERT_TRUE(ResizeCountedBlock(&slot, 1, 4096));
    EXPECT_EQ(slot->capacity, 4096u - 8);
    FreeCountedBlock(slot);
}

TEST(CountedBlock, LengthsAboveTheLimitFailWithoutTouchingTheSlot)
{
    CountedBlock* block = NewCountedBlock(4, "abcd");
    CountedBlock* slot = block;
    EXPECT_FALSE(ResizeCountedBlock(&slot, 4294967294ull, 1));
    // The low 32 bits of this length are zero, so a length cut to 32 bits would pass as an empty
    // block.
    EXPECT_FALSE(ResizeCountedBlock(&slot, 1ull << 40, 1));
    EXPECT_EQ(slot, block);
    EXPECT_EQ(NewCountedBlock(4294967294ull, nullptr), nullptr);
    FreeCountedBlock(block);
}

TEST(CountedBlock, BytePointerFormsAcceptNullAndLeadBackToTheirBlock)
{
    // The count is compared again at the end, which shows a block lost on the way.
    const int64 liveBefore = HostAllocatorStats::LiveBlocks();
    FreeCountedBlock(nullptr);
    FreeCountedBytes(nullptr);
    uint8* bytes = ResizeCountedBytes(nullptr, 5);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(CountedBlockFromBytes(bytes)->length, 5u);
    std::memcpy(bytes, "hello", 5);
    uint8* grown = ResizeCountedBytes(bytes, 5000);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(std::memcmp(grown, "hello", 5), 0);
    // The refusal returns null but leaves grown valid, so it is still freed below.
    EXPECT_EQ(ResizeCountedBytes(grown, 1ull << 33), nullptr);
    FreeCountedBytes(grown);
    EXPECT_EQ(HostAllocatorStats::LiveBlocks(), liveBefore);
}
} // namespace
