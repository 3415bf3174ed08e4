#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/RiloPacket.h"

TEST(RiloPacket, LenderLeavingGivesTheOtherHoldersACopy)
{
    std::string text = "lent bytes";
    RiloPacket* lender = nullptr;
    RiloPacket::Lend(&lender, text.data(), text.size());
    ASSERT_TRUE(lender->IsLent());
    RiloPacket* holder = lender;
    holder->AddReference();
    const uint64 copies = RiloPacket::Copies();
    RiloPacket::Release(&lender);
    EXPECT_EQ(lender, nullptr);
    text.assign(text.size(), '#');
    EXPECT_FALSE(holder->IsLent());
    EXPECT_EQ(std::string(holder->Data(), holder->Size()), "lent bytes");
    EXPECT_EQ(RiloPacket::Copies(), copies + 1);
    RiloPacket::Release(&holder);
}

TEST(RiloPacket, LastLenderReferenceFreesWithoutCopying)
{
    const std::string text = "alone";
    RiloPacket* lender = nullptr;
    RiloPacket::Lend(&lender, text.data(), text.size());
    const uint64 copies = RiloPacket::Copies();
    RiloPacket::Release(&lender);
    EXPECT_EQ(RiloPacket::Copies(), copies);
}

TEST(RiloPacket, ReferencesFromManyThreadsFreeTheBytesOnce)
{
    RiloPacket* packet = RiloPacket::CopyOf("shared", 6);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        packet->AddReference();
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [packet]
            {
                RiloPacket* mine = packet;
                EXPECT_EQ(std::string(mine->Data(), mine->Size()), "shared");
                RiloPacket::Release(&mine);
            });
    for (auto& thread : threads)
        thread.join();
    RiloPacket::Release(&packet);
}
