/*
 * Checks how what a worker records about a request reaches the request's receiver. A RawCall
 * starts a request, its worker records events, and PollRPCEvents delivers them on the polling
 * thread, so the tests put cancels, destruction or a second poll between those steps and look at
 * the receiver afterwards. The pending count shows which records the dispatcher still holds. Most
 * tests wait for the worker to leave before they poll, which makes the delivered events
 * predictable.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "BackEndFixture.h"
#include "RecordingReceiver.h"

using RiloInternal::kRpcStateCancelled;
using RiloInternal::kRpcStateCancelling;
using RiloInternal::kRpcStateDone;

namespace
{
std::vector<std::string> Without(const std::vector<std::string>& events, const std::string& prefix)
{
    // rfind with position 0 can match only at the start of the event, so the prefix "state"
    // removes "state 4" but would keep an event that has the word further on.
    std::vector<std::string> kept;
    for (const auto& event : events)
        if (event.rfind(prefix, 0) != 0)
            kept.push_back(event);
    return kept;
}
} // namespace

TEST_F(BackEndTest, EventsBetweenPollsAreDeliveredMergedInFixedOrder)
{
    UseLaidOutBackEnd();
    const std::string text = RequestText("diag.echo", "{\"x\":\"y\"}");
    RawCall call(text);
    ASSERT_TRUE(call.WaitUntilWorkerLeaves());
    PollRPCEvents();
    const std::string expectedReply = "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{\"x\":\"y\"}}";
    const std::string size = std::to_string(expectedReply.size());
    // The worker passed through several states, yet only the last one is delivered, and after the
    // reply. The reply is 43 bytes long, so the sizes read "expected 43" and "received 43".
    EXPECT_EQ(call.receiver.events,
              (std::vector<std::string>{"sent " + std::to_string(text.size()), "expected " + size,
                                        "received " + size, "reply", "state 4"}));
    EXPECT_EQ(call.receiver.reply, expectedReply);
    EXPECT_EQ(RiloInternal::BackEndBridge::Instance().Requests().PendingCount(), 0u);
}

TEST_F(BackEndTest, PollWhileTheDispatcherIsBusyReturnsAtOnce)
{
    // Two requests whose workers cannot start: each ends at once with its error recorded.
    SetBackEndHome(WideString(""));
    RiloInternal::FailNextWorkerStartsForTesting(2);
    RawCall first(RequestText("diag.echo", "{}"));
    RawCall second(RequestText("diag.echo", "{}"));
    ASSERT_EQ(RiloInternal::BackEndBridge::Instance().Requests().PendingCount(), 2u);

    std::atomic<bool> otherPollReturned{false};
    // Starts at a value that can't pass the check for 0 below, so a poll that never ran is
    // noticed.
    size_t secondEventsSeenByOtherPoll = 99;
    // Runs inside the outer poll's delivery to first. Joining here means that an inner poll which
    // waited for the outer one would hang the test, and second having no events yet shows that the
    // inner poll delivered nothing in its place.
    first.receiver.onState = [&](int32)
    {
        std::thread other(
            [&]
            {
                PollRPCEvents();
                secondEventsSeenByOtherPoll = second.receiver.events.size();
                otherPollReturned = true;
            });
        other.join();
    };
    PollRPCEvents();
    EXPECT_TRUE(otherPollReturned);
    EXPECT_EQ(secondEventsSeenByOtherPoll, 0u);
    // A worker that cannot be created ends its request with an error, never a silent wait.
    for (RawCall* call : {&first, &second})
    {
        EXPECT_EQ(call->receiver.state, kRpcStateDone);
        EXPECT_EQ(call->receiver.reply, "error -1001 request failed: no worker thread could be started");
    }
}

TEST_F(BackEndTest, CancelInsideTheBackEndGivesCancellingThenDropsTheResults)
{
    UseLaidOutBackEnd();
    // The sleep has to outlast the cancel and the first poll; with the worker already gone, that
    // poll would give cancelled instead of cancelling.
    RawCall call(RequestText("diag.sleep", "{\"ms\":300}"));
    RiloInternal::CancelDispatch(call.record);
    PollRPCEvents();
    EXPECT_EQ(call.receiver.state, kRpcStateCancelling);
    ASSERT_TRUE(call.WaitUntilWorkerLeaves());
    PollRPCEvents();
    EXPECT_EQ(call.receiver.state, kRpcStateCancelled);
    EXPECT_EQ(Without(call.receiver.events, "state"), std::vector<std::string>());
    EXPECT_TRUE(call.receiver.reply.empty());
}

TEST_F(BackEndTest, CancelAfterTheWorkerEndedGivesCancelledAndLinksTheRecordOnce)
{
    UseLaidOutBackEnd();
    RawCall call(RequestText("diag.echo", "{}"));
    ASSERT_TRUE(call.WaitUntilWorkerLeaves());
    ASSERT_EQ(RiloInternal::BackEndBridge::Instance().Requests().PendingCount(), 1u);
    RiloInternal::CancelDispatch(call.record);
    // The finished request was already pending with its undelivered events, so a count of 2 here
    // would mean the cancel had linked the same record twice.
    EXPECT_EQ(RiloInternal::BackEndBridge::Instance().Requests().PendingCount(), 1u);
    PollRPCEvents();
    EXPECT_EQ(call.receiver.events, std::vector<std::string>{"state 6"});
}

TEST_F(BackEndTest, DestroyedCallStaysPendingUntilItsWorkerEnds)
{
    UseLaidOutBackEnd();
    auto call = std::make_unique<RawCall>(RequestText("diag.sleep", "{\"ms\":150}"));
    call.reset();
    EXPECT_EQ(RiloInternal::BackEndBridge::Instance().Requests().PendingCount(), 1u);
    EXPECT_EQ(Host().ActiveRequests(), 1);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(RiloInternal::BackEndBridge::Instance().Requests().PendingCount(), 0u);
}

TEST_F(BackEndTest, BackEndFailuresBecomeRequestFailedErrors)
{
    UseLaidOutBackEnd();
    struct Case
    {
        std::string method, params, replyStart, contains;
    };
    const Case cases[] = {
        {"diag.raise", "{\"message\":\"boom\"}", "error -1001  request failed.\n\nTraceback",
         "RuntimeError: boom"},
        {"diag.rawreply", "{\"reply\":42}", "error -1001 ", "not a string"},
        {"diag.rawreply", "{\"reply\":null}", "error -1001 ", "not a string"},
    };
    for (const Case& c : cases)
    {
        RawCall call(RequestText(c.method, c.params));
        ASSERT_TRUE(call.WaitUntilEnded());
        // A result of 0 from rfind means that the reply begins with replyStart, so the two spaces
        // after the code in the first case matter.
        EXPECT_EQ(call.receiver.reply.rfind(c.replyStart, 0), 0u) << c.method << ": " << call.receiver.reply;
        EXPECT_NE(call.receiver.reply.find(c.contains), std::string::npos) << call.receiver.reply;
    }
}

TEST_F(BackEndTest, ConcurrentRequestsEachGetTheirOwnReply)
{
    UseLaidOutBackEnd();
    std::vector<std::unique_ptr<RawCall>> calls;
    // All 64 requests start before the first wait, and the sleeps run from 20 to 26 ms, so replies
    // need not come in the order of the ids.
    for (int i = 0; i < 64; ++i)
        calls.push_back(std::make_unique<RawCall>(
            RequestText("diag.sleep", "{\"ms\":" + std::to_string(20 + i % 7) + "}", i)));
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_TRUE(calls[i]->WaitUntilEnded());
        // The comma closes the number: without it, the search for id 1 would also accept a reply
        // with id 12.
        EXPECT_NE(calls[i]->receiver.reply.find("\"id\":" + std::to_string(i) + ","), std::string::npos);
    }
}
