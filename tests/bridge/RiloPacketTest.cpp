/*
 * Checks the reference-counted packet: bytes may be lent without copying, and holders that outlive
 * the lender get a copy of their own. The global copy counter tells whether bytes were duplicated,
 * so the tests compare differences and not absolute values.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/RiloPacket.h"

TEST(RiloPacket, LenderLeavingGivesTheOtherHoldersACopy)
{
    std::string text = "lent bytes";
    RiloPacketRef holder;
    uint64 copies = 0;
    {
        const RiloPacketLender lender(text.data(), text.size());
        ASSERT_TRUE(lender.Get()->IsLent());
        holder = RiloPacketRef::Share(lender.Get());
        // Sampled after sharing, so the one copy counted below can only come from the lender
        // leaving.
        copies = RiloPacket::Copies();
    }
    // Overwriting the lent memory shows that the holder no longer reads from it.
    text.assign(text.size(), '#');
    EXPECT_FALSE(holder->IsLent());
    EXPECT_EQ(std::string(holder->Data(), holder->Size()), "lent bytes");
    EXPECT_EQ(RiloPacket::Copies(), copies + 1);
}

TEST(RiloPacket, LastLenderReferenceFreesWithoutCopying)
{
    const std::string text = "alone";
    uint64 copies = 0;
    {
        const RiloPacketLender lender(text.data(), text.size());
        copies = RiloPacket::Copies();
    }
    EXPECT_EQ(RiloPacket::Copies(), copies);
}

TEST(RiloPacket, ReferencesFromManyThreadsFreeTheBytesOnce)
{
    const RiloPacketRef packet = RiloPacketRef::CopyOf("shared", 6);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [mine = packet]() mutable
            {
                EXPECT_EQ(std::string(mine->Data(), mine->Size()), "shared");
                mine.Reset();
                EXPECT_FALSE(mine);
            });
    for (auto& thread : threads)
        thread.join();
}

TEST(RiloPacket, MovedReferenceLeavesTheSourceEmptyAndCopiesCount)
{
    RiloPacketRef first = RiloPacketRef::CopyOf("x", 1);
    RiloPacketRef moved = std::move(first);
    EXPECT_FALSE(first);
    RiloPacketRef copy = moved;
    moved.Reset();
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::string(copy->Data(), copy->Size()), "x");
}
