/*
 * Sends real calls through the bridge to the back end and checks what callers get back, both from
 * the blocking call and from the polled request object. Diagnostic methods on the other side echo,
 * sleep, raise, return a reply of the test's choosing or build a large document. Failures are
 * checked in two places: the reply must not count as a success, and the progress object must carry
 * the code and message shown to the user. Asynchronous requests advance through repeated polling,
 * so those tests loop on IsDone before they ask for the result.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEndFixture.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcSync.h"
#include "bridge/RLRPCAsyncRequest.h"

TEST_F(EndToEndTest, SyncCallReturnsTheResultAndPassesThroughEveryState)
{
    RecordingProgress progress;
    const JsonValue params = Json(R"({"a":[1,"x",{"b":null}],"t":"caf\u00e9"})");
    JsonRpcExchange exchange = CallJsonRpcSync("diag.echo", params, &progress);
    ASSERT_TRUE(IsReplySuccess(exchange.reply)) << Text(exchange.reply);
    // Both sides are compared as serialized text, which covers the nested array, the null and the
    // non-ASCII letter at once.
    EXPECT_EQ(Text(exchange.reply.FindMember("result")), Text(params));
    EXPECT_EQ(progress.code, kRemoteServiceNoStatus);
    EXPECT_TRUE(progress.message.IsEmpty());

    // Checked first because the fixed positions below would be read out of range on a shorter
    // list.
    ASSERT_GE(progress.states.size(), 4u);
    EXPECT_EQ(progress.states[0], kRemoteServiceStateIdle);
    EXPECT_EQ(progress.states[1], kRemoteServiceStateStarting);
    EXPECT_EQ(progress.states.back(), kRemoteServiceStateDone);
    // States may repeat but must not go back, which relies on their values rising in the order of
    // a call.
    for (size_t i = 1; i < progress.states.size(); ++i)
        EXPECT_LE(progress.states[i - 1], progress.states[i]);
    for (uint32 state : {kRemoteServiceStateSending, kRemoteServiceStateReceiving})
        EXPECT_NE(std::find(progress.states.begin(), progress.states.end(), state), progress.states.end())
            << state;
    // The waiting state is left out of this path, so the name's every state means those checked
    // above.
    EXPECT_EQ(std::count(progress.states.begin(), progress.states.end(), kRemoteServiceStateWaiting), 0);
}

TEST_F(EndToEndTest, AsyncCallIsDoneAfterPollsAndHoldsItsResult)
{
    RLRPCAsyncRequest request("diag.sleep", Json(R"({"ms":30})"));
    EXPECT_FALSE(request.IsDone());
    JsonValue reply;
    RLRemoteServiceStatus status;
    // Asking too early is allowed: it returns false, and the request can still deliver its result
    // later.
    EXPECT_FALSE(request.GetResult(reply, status));
    ASSERT_TRUE(WaitUntil([&] { return request.IsDone(); }));
    ASSERT_TRUE(request.GetResult(reply, status));
    EXPECT_TRUE(IsReplySuccess(reply));
    EXPECT_EQ(reply.FindMember("result").FindMember("slept").GetInt64(), 30);
    EXPECT_EQ(status.code, kRemoteServiceNoStatus);
}

TEST_F(EndToEndTest, SixtyFourConcurrentRequestsEachGetTheirOwnReply)
{
    std::vector<std::unique_ptr<RLRPCAsyncRequest>> requests;
    // Odd requests echo their own index, and even ones sleep 10 to 14 ms, so replies can arrive in
    // another order than the requests were made. Request 7 must return n 7, and request 8 must
    // report 10 + 8 % 5 = 13.
    for (int i = 0; i < 64; ++i)
        requests.push_back(std::make_unique<RLRPCAsyncRequest>(
            i % 2 ? "diag.echo" : "diag.sleep",
            Json("{\"ms\":" + std::to_string(10 + i % 5) + ",\"n\":" + std::to_string(i) + "}")));
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            // One pass stops at the first unfinished request; the wait then repeats it until none
            // is left.
            for (const auto& request : requests)
                if (!request->IsDone())
                    return false;
            return true;
        }));
    for (int i = 0; i < 64; ++i)
    {
        JsonValue reply;
        RLRemoteServiceStatus status;
        ASSERT_TRUE(requests[i]->GetResult(reply, status));
        ASSERT_TRUE(IsReplySuccess(reply)) << Text(reply);
        if (i % 2)
            EXPECT_EQ(reply.FindMember("result").FindMember("n").GetInt64(), i);
        else
            EXPECT_EQ(reply.FindMember("result").FindMember("slept").GetInt64(), 10 + i % 5);
    }
}

TEST_F(EndToEndTest, CancelledSlowCallReturnsAtOnceWithTheProgressStatus)
{
    // Started beforehand: the first call's lazy start (a second under the sanitizers) is not
    // what is timed.
    ASSERT_TRUE(IsReplySuccess(CallJsonRpcSync("diag.echo", Json("{}"), nullptr).reply));
    // This progress cancels in its third round, which the rounds count below confirms.
    RecordingProgress progress(3);
    const auto start = std::chrono::steady_clock::now();
    JsonRpcExchange exchange = CallJsonRpcSync("diag.sleep", Json(R"({"ms":1200})"), &progress);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Half the sleeping time, so returning by then shows that the caller did not wait for the
    // worker.
    EXPECT_LT(elapsed, std::chrono::milliseconds(600));
    EXPECT_EQ(progress.rounds, 3);
    EXPECT_EQ(progress.code, kRemoteServiceCancelledError);
    EXPECT_EQ(progress.message.GetUTF8String(), "cancelled by the user");
    // A cancelled call leaves an empty object, which has no result member and so does not count as
    // a success.
    EXPECT_EQ(exchange.reply.GetKind(), kJsonObject);
    EXPECT_EQ(exchange.reply.GetCount(), 0u);
    EXPECT_FALSE(IsReplySuccess(exchange.reply));
    // The worker still runs; its results are dropped when it ends.
    EXPECT_EQ(RiloInternal::BackEndBridge::Instance().Host().ActiveRequests(), 1);
}

TEST_F(EndToEndTest, CancelledAsyncCallIsDoneWithoutAReply)
{
    RLRPCAsyncRequest request("diag.sleep", Json(R"({"ms":600})"));
    request.Cancel();
    // One poll after the cancel is enough for the request to be done, long before the 600 ms have
    // passed.
    PollRPCEvents();
    ASSERT_TRUE(request.IsDone());
    // Starts as an array so that an untouched reply can be recognized. GetResult still returns
    // true, since the request is done, but neither the reply nor the status is written.
    JsonValue reply(kJsonArray);
    RLRemoteServiceStatus status;
    ASSERT_TRUE(request.GetResult(reply, status));
    EXPECT_EQ(reply.GetKind(), kJsonArray);
    EXPECT_EQ(status.code, kRemoteServiceNoStatus);
}

TEST_F(EndToEndTest, ExceptionInTheBackEndGivesItsShortenedTraceback)
{
    RecordingProgress progress;
    JsonRpcExchange exchange = CallJsonRpcSync("diag.raise", Json(R"({"message":"boom"})"), &progress);
    EXPECT_FALSE(IsReplySuccess(exchange.reply));
    EXPECT_EQ(progress.code, kBackEndRequestFailedError);
    const std::string message = progress.message.GetUTF8String();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(message.rfind(" request failed.\n\nTraceback (most recent call last):", 0), 0u) << message;
    EXPECT_NE(message.find("RuntimeError: boom"), std::string::npos) << message;
    EXPECT_NE(message.find("File \"ostrel/lib/ostrel/diagnostics.py\""), std::string::npos) << message;
    // The installation folder must not appear anywhere in the text, not just in the one line
    // checked above.
    EXPECT_EQ(message.find(VELTRO_OSTREL_HOME), std::string::npos) << message;
}

TEST_F(EndToEndTest, BadRepliesGiveAClearFailureStatus)
{
    struct Case
    {
        const char* name;
        std::string rawReply;
        const char* message;
    };
    // The raw reply is itself a JSON value, pasted into the parameters. A quoted one is decoded
    // first, so its inner text becomes the reply; 42 stays a number and fails for not being a
    // string. The last row has no id, yet its own message is reported and not a mismatch of ids.
    const Case cases[] = {
        {"not JSON", R"("this is no JSON")", RiloInternal::kReplyNotJson},
        {"cut short", R"("{\"jsonrpc\":\"2.0\",\"result\":1,\"id\"")", RiloInternal::kReplyNotJson},
        {"empty text", R"("")", RiloInternal::kReplyNotJson},
        {"neither result nor error", R"("{\"jsonrpc\":\"2.0\",\"id\":0}")",
         RiloInternal::kReplyWithoutOutcome},
        {"wrong id", R"("{\"jsonrpc\":\"2.0\",\"id\":999999,\"result\":1}")",
         RiloInternal::kReplyForAnotherRequest},
        {"not a string", "42", "request failed: the back end's reply is not a string"},
        {"error without a numeric code",
         R"("{\"jsonrpc\":\"2.0\",\"error\":{\"code\":\"x\",\"message\":\"odd\"}}")", "odd"},
    };
    for (const Case& c : cases)
    {
        RecordingProgress progress;
        JsonRpcExchange exchange =
            CallJsonRpcSync("diag.rawreply", Json("{\"reply\":" + c.rawReply + "}"), &progress);
        EXPECT_FALSE(IsReplySuccess(exchange.reply)) << c.name;
        EXPECT_EQ(progress.code, kBackEndRequestFailedError) << c.name;
        // Searches for the expected text anywhere in the message, so added context around it does
        // not matter.
        EXPECT_NE(progress.message.GetUTF8String().find(c.message), std::string::npos)
            << c.name << ": " << progress.message.GetUTF8String();
    }
}

TEST_F(EndToEndTest, FiftyMegabyteDocumentsArriveWhole)
{
    // The plain document is one run of x, while the other needs unescaping, so both ways of
    // reading a long string are covered at full size.
    for (const bool escapes : {false, true})
    {
        RecordingProgress progress;
        JsonRpcExchange exchange = CallJsonRpcSync(
            "diag.bigdoc",
            Json(std::string("{\"bytes\":50000000,\"escapes\":") + (escapes ? "true" : "false") + "}"),
            &progress);
        ASSERT_TRUE(IsReplySuccess(exchange.reply)) << progress.message.GetUTF8String();
        const std::string_view document = exchange.reply.FindMember("result").GetString();
        // The size counts decoded UTF-8 bytes, not the longer escaped form. It must hold before
        // the contents are looked at.
        ASSERT_EQ(document.size(), 50000000u);
        // The first 16 bytes cover quote, backslash, newline, tab, a two-byte and a three-byte
        // character: nine single bytes, then 2 + 1 + 3 + 1. The literal is split before the f
        // because it would otherwise be read as a further digit of the hex escape.
        if (escapes)
            EXPECT_EQ(document.substr(0, 16), "a\"b\\c\nd\te\xC3\xA9"
                                              "f\xE2\x82\xAC"
                                              "g");
        else
            EXPECT_EQ(document.find_first_not_of('x'), std::string_view::npos);
    }
}
