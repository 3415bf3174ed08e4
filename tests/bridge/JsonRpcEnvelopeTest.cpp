/*
 * Checks the JSON envelope around a request and the error replies that are made locally.
 * BuildJsonRpcRequest takes its id from a counter shared by the whole process and its appinfo from
 * the texts given to SetApplicationInfo, so the tests set that state before they build and the one
 * that fills in long texts empties them afterwards. The last test drives a call object directly,
 * to follow a request that ends without a worker.
 */
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "PMString.h"
#include "WideString.h"
#include "bridge/ApplicationInfo.h"
#include "bridge/BackEndBridge.h"
#include "support/WaitUntil.h"
#include "bridge/JsonRpcRequest.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "bridge/RiloJsonRPC.h"
#include "bridge/RiloJsonRPCInternal.h"
#include "bridge/RiloPacket.h"
#include "foundation/JsonValue.h"

namespace
{
std::string Text(const JsonValue& value)
{
    std::string text;
    value.WriteUtf8(text);
    return text;
}
} // namespace

TEST(JsonRpcEnvelope, MembersInOrderWithConsecutiveIds)
{
    RiloInternal::ResetRequestEnvelopeForTesting(41);
    Rilo::SetApplicationInfo(PMString("Host"), PMString("21.0"), PMString("x64"));
    JsonValue params;
    ASSERT_TRUE(params.ParseUtf8(R"({"url":"a","n":[1,2]})"));
    JsonValue first(kJsonObject), second(kJsonObject);
    BuildJsonRpcRequest(first, "gdocs.getmetadata", params);
    BuildJsonRpcRequest(second, "gdocs.login", JsonValue(kJsonObject));
    // Comparing the whole text makes the order of the members part of the check. The three
    // application texts are joined without a separator: "Host", "21.0" and "x64" give
    // "Host21.0x64".
    EXPECT_EQ(Text(first),
              R"({"jsonrpc":"2.0","method":"gdocs.getmetadata","id":41,"params":{"url":"a","n":[1,2]},)"
              R"("client":"Veltro 4.0.1","appinfo":"Host21.0x64"})");
    EXPECT_EQ(first.FindMember("id").GetKind(), kJsonUInt64);
    EXPECT_EQ(second.FindMember("id").GetUInt64(), 42u);
}

TEST(JsonRpcEnvelope, FirstRequestOfTheProcessHasIdZero)
{
    // The threadsafe style runs the test program anew for the child, so its id counter is
    // untouched; a plain fork would inherit the ids that earlier tests had used up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            JsonValue request(kJsonObject);
            BuildJsonRpcRequest(request, "m", JsonValue());
            JsonValue next(kJsonObject);
            BuildJsonRpcRequest(next, "m", JsonValue());
            std::_Exit(
                request.FindMember("id").GetUInt64() == 0 && next.FindMember("id").GetUInt64() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(JsonRpcEnvelope, ApplicationTextsThatDoNotFitAreLeftOut)
{
    RiloInternal::ResetRequestEnvelopeForTesting(0);
    const std::string name(40, 'n'), version(30, 'v'), build(20, 'b');
    Rilo::SetApplicationInfo(PMString(name.c_str()), PMString(version.c_str()), PMString(build.c_str()));
    JsonValue request(kJsonObject);
    BuildJsonRpcRequest(request, "m", JsonValue());
    // Each text is tried by itself: after the 40 bytes of name, the 30 of version are too many,
    // but the 20 of build still fit, so one that is left out doesn't stop the next.
    EXPECT_EQ(request.FindMember("appinfo").GetString(), name + build);

    // Multi-byte texts are measured in UTF-8: 21 e-acutes are 42 bytes.
    RiloInternal::ResetRequestEnvelopeForTesting(0);
    std::string accents;
    for (int i = 0; i < 21; ++i)
        accents += "\xC3\xA9";
    Rilo::SetApplicationInfo(PMString(accents.c_str()), PMString(std::string(21, 'v').c_str()),
                             PMString("b"));
    BuildJsonRpcRequest(request, "m", JsonValue());
    // The accents and the version make 42 + 21 = 63 bytes and are kept; "b" would make 64 and is
    // left out. Counted in characters, all three would come to only 43 and fit.
    EXPECT_EQ(request.FindMember("appinfo").GetString(), accents + std::string(21, 'v'));
    Rilo::SetApplicationInfo(PMString(""), PMString(""), PMString(""));
    RiloInternal::ResetRequestEnvelopeForTesting(0);
}

TEST(JsonRpcEnvelope, LocalErrorReplyRepeatsTheRequestId)
{
    JsonValue id;
    id.SetUInt64(7);
    // The quotes in the message have to come out escaped, or the reply would not be valid JSON.
    EXPECT_EQ(Rilo::MakeErrorReplyText(id, kBackEndStartError, "can't \"start\""),
              R"({"jsonrpc":"2.0","id":7,"error":{"code":-1000,"message":"can't \"start\""}})");
}

// A request that could not be written ends at once with code 27 and reaches no worker;
// cancelling it touches nothing.
TEST(JsonRpcEnvelope, EmptyRequestTextGivesCode27WithoutAWorker)
{
    SetBackEndHome(WideString(""));
    JsonValue request(kJsonObject);
    BuildJsonRpcRequest(request, "m", JsonValue());
    auto owner = std::make_unique<Rilo::JsonRPC>(request);
    // Taken after owner is made, so that only a worker added by Start would change the count.
    const int32 activeBefore = RiloInternal::BackEndBridge::Instance().Host().ActiveRequests();
    {
        Rilo::JsonRPCInternal call(*owner, request);
        call.Start(std::string());
        EXPECT_EQ(RiloInternal::BackEndBridge::Instance().Host().ActiveRequests(), activeBefore);
        EXPECT_EQ(call.GetState(), RiloInternal::kRpcStateDone);
        call.Cancel();
        JsonValue reply;
        // The result is fetched after the cancel, which shows that cancelling a finished call
        // doesn't discard its error.
        ASSERT_TRUE(call.GetResult(reply));
        EXPECT_EQ(reply.FindMember("error").FindMember("code").GetInt64(), kRPCPacketGenerationError);
        EXPECT_EQ(reply.FindMember("error").FindMember("message").GetString(),
                  "RPC packet generation failed because there's not enough memory");
        EXPECT_EQ(reply.FindMember("id").GetUInt64(), request.FindMember("id").GetUInt64());
    }
    // call was made with a reference to owner, so the block above ends its life first.
    owner.reset();
    EXPECT_TRUE(WaitUntil([] { return RiloInternal::BackEndBridge::Instance().Host().ActiveRequests() == 0; },
                          std::chrono::seconds(10)));
}
