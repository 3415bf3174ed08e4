#include <string>

#include <gtest/gtest.h>

#include "EndToEndFixture.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcSync.h"
#include "bridge/RiloPacket.h"
#include "foundation/CountedBlock.h"
#include "memory/AllocatorStats.h"

// A document's bytes are copied once out of the interpreter, parsed once into their block,
// and that block is what the caller takes over.
TEST_F(EndToEndTest, LargeDocumentReachesTheCallerInItsBlockWithoutACopy)
{
    constexpr uint64 kSize = 10 * 1000 * 1000;
    const JsonValue params = Json("{\"bytes\":" + std::to_string(kSize) + "}");
    // The interpreter is started first, so that only the call itself is counted.
    CallJsonRpcSync("diag.echo", Json("{}"), nullptr);

    const uint64 copiedBefore = RiloPacket::CopiedBytes();
    const uint64 allocationsBefore = HostAllocatorStats::Allocations();
    const uint64 reallocationsBefore = HostAllocatorStats::Reallocations();
    JsonRpcExchange exchange = CallJsonRpcSync("diag.bigdoc", params, nullptr);
    ASSERT_TRUE(IsReplySuccess(exchange.reply));

    // The transport copied the request once and the reply once, nothing more.
    const uint64 copied = RiloPacket::CopiedBytes() - copiedBefore;
    EXPECT_GT(copied, kSize);
    EXPECT_LT(copied, kSize + 1000);
    // One block holds the document: no block was made twice or grown.
    EXPECT_EQ(HostAllocatorStats::Allocations() - allocationsBefore, 1u);
    EXPECT_EQ(HostAllocatorStats::Reallocations() - reallocationsBefore, 0u);

    JsonValue& result = exchange.reply.GetOrAddMember("result");
    const char* bytesInReply = result.GetString().data();
    CountedBlock* block = result.ReleaseStringBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->length, kSize);
    EXPECT_EQ(block->Chars(), bytesInReply);
    EXPECT_EQ(HostAllocatorStats::Allocations() - allocationsBefore, 1u);
    FreeCountedBlock(block);
}
