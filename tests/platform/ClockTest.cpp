/*
 * Checks that a driven clock stands still until it is advanced and that IDTime follows it, then
 * that the real clock gives a plausible date.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include "IDTime.h"

namespace
{
TEST(Clock, DrivenClockMovesOnlyWhenAdvancedAndFeedsIDTime)
{
    constexpr uint64_t start = 133000000000000000ULL;
    Platform::UseDrivenClock(start);
    const uint64_t ticks = Platform::GetTickCount64();
    EXPECT_EQ(Platform::GetTickCount64(), ticks);
    IDTime now;
    now.CurrentTime();
    EXPECT_EQ(now.GetTime(), start);

    Platform::AdvanceClock(15000);
    EXPECT_EQ(Platform::GetTickCount64(), ticks + 15000);
    now.CurrentTime();
    // A millisecond holds 10,000 ticks of 100 ns, so 15,000 ms add 150,000,000.
    EXPECT_EQ(now.GetTime(), start + 15000ULL * 10000ULL);
    // Later tests would otherwise find a clock that stands still.
    Platform::UseRealClock();
    EXPECT_FALSE(Platform::IsClockDriven());
}

TEST(Clock, RealSystemTimeIsAfter2020)
{
    Platform::UseRealClock();
    // 2020-01-01 in 100-ns ticks since 1601.
    EXPECT_GT(Platform::GetSystemTimeTicks(), 132223104000000000ULL);
}
} // namespace
