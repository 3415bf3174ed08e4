#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Clock.h"

// A blocking call's own sleeps move a driven clock on, on the thread that asked for it only.
TEST(DrivenSleep, SleepsOfTheChosenThreadAdvanceTheDrivenClockQuickly)
{
    Platform::UseDrivenClock(133000000000000000ULL);
    Platform::LetSleepsAdvanceDrivenClock(true);
    const uint64_t before = Platform::GetTickCount64();
    const auto realStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 1320; ++i)
        Platform::SleepMilliseconds(250);
    EXPECT_EQ(Platform::GetTickCount64() - before, 330000u);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5));

    std::thread other([] { Platform::SleepMilliseconds(5); });
    other.join();
    EXPECT_EQ(Platform::GetTickCount64() - before, 330000u);

    Platform::LetSleepsAdvanceDrivenClock(false);
    Platform::SleepMilliseconds(1);
    EXPECT_EQ(Platform::GetTickCount64() - before, 330000u);
    Platform::UseRealClock();
}
