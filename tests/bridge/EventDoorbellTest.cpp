// The doorbell that ends a caller's wait when a worker records an event, and its use by the
// dispatcher. The waits are given caps far above what any machine needs, so a wait that ends
// before its cap ended on a ring.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "BackEndFixture.h"
#include "RecordingReceiver.h"
#include "bridge/EventDoorbell.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr uint32 kLongWaitMs = 60000;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}
} // namespace

TEST(EventDoorbell, AWaitEndsAtTheFirstRingPastWhatItSawAndNotBefore)
{
    RiloInternal::EventDoorbell doorbell;
    EXPECT_EQ(doorbell.Rings(), 0u);
    // Nothing rang: a short wait runs out.
    doorbell.WaitPast(0, 20);

    // A ring the waiter has not seen yet ends its wait at once.
    doorbell.Ring();
    Clock::time_point start = Clock::now();
    doorbell.WaitPast(0, kLongWaitMs);
    EXPECT_LT(SecondsSince(start), kLongWaitMs / 2000.0);

    // A ring from another thread during the wait ends it.
    const uint64 seen = doorbell.Rings();
    EXPECT_EQ(seen, 1u);
    std::thread ringer(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            doorbell.Ring();
        });
    start = Clock::now();
    doorbell.WaitPast(seen, kLongWaitMs);
    EXPECT_LT(SecondsSince(start), kLongWaitMs / 2000.0);
    ringer.join();
    EXPECT_EQ(doorbell.Rings(), 2u);
}

// Every event a worker records rings once: a missed one would leave a caller sleeping out its
// round with the reply already there.
TEST_F(BackEndTest, EachEventAWorkerRecordsRingsTheDoorbell)
{
    UseLaidOutBackEnd();
    const uint64 before = RiloInternal::RecordedRPCEvents();
    RawCall call(RequestText("diag.echo", "{}"));
    ASSERT_TRUE(call.WaitUntilWorkerLeaves());
    // Sending, sent, receiving, the expected size, the reply, done.
    EXPECT_EQ(RiloInternal::RecordedRPCEvents() - before, 6u);
    PollRPCEvents();
    EXPECT_EQ(call.receiver.state, RiloInternal::kRpcStateDone);
}

TEST_F(BackEndTest, AWaitForEventsEndsWhenTheBackEndAnswers)
{
    UseLaidOutBackEnd();
    RawCall warm(RequestText("diag.echo", "{}"));
    ASSERT_TRUE(warm.WaitUntilEnded());

    RawCall call(RequestText("diag.sleep", "{\"ms\":50}"));
    const Clock::time_point start = Clock::now();
    while (call.receiver.state < RiloInternal::kRpcStateDone && SecondsSince(start) < kLongWaitMs / 2000.0)
    {
        const uint64 seen = RiloInternal::RecordedRPCEvents();
        PollRPCEvents();
        if (call.receiver.state >= RiloInternal::kRpcStateDone)
            break;
        RiloInternal::WaitForRPCEvents(seen, kLongWaitMs);
    }
    EXPECT_EQ(call.receiver.state, RiloInternal::kRpcStateDone);
    EXPECT_LT(SecondsSince(start), kLongWaitMs / 2000.0);
}
