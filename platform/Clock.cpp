/*
 * Gives the process its tick count, system time and sleeps, either from the real clocks or from a
 * driven count held in atomics. Both time readers check one flag first, and in driven mode both
 * derive from the same millisecond count, so they move together. Sleeps stay real except on the
 * one thread chosen to advance the driven clock.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Platform
{
namespace
{
// Seconds from 1601-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpochInFileTimeSeconds = 11644473600ULL;

std::atomic<bool> gDriven{false};
std::atomic<uint64_t> gDrivenMilliseconds{0};
std::atomic<uint64_t> gDrivenSystemStart{0};
// A default-constructed id belongs to no running thread, so it stands for "no thread advances the
// clock".
std::atomic<std::thread::id> gAdvancingThread{std::thread::id()};
// The driven tick count starts far from 0, so that code which treats 0 as "never" works.
constexpr uint64_t kDrivenTickOrigin = 1000000ULL;

uint64_t RealSteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
} // namespace

uint64_t GetTickCount64()
{
    if (gDriven.load(std::memory_order_acquire))
        return gDrivenMilliseconds.load(std::memory_order_acquire);
    return RealSteadyMilliseconds();
}

uint64_t GetSystemTimeTicks()
{
    // Only the time passed since the origin counts: after AdvanceClock(5) the count is 1000005, so
    // the result is the start plus 5 * 10000 = 50000 ticks.
    if (gDriven.load(std::memory_order_acquire))
        return gDrivenSystemStart.load(std::memory_order_acquire) +
               (gDrivenMilliseconds.load(std::memory_order_acquire) - kDrivenTickOrigin) * 10000ULL;
    using namespace std::chrono;
    const auto sinceUnix = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochInFileTimeSeconds * 10000000ULL + static_cast<uint64_t>(sinceUnix / 100);
}

void SleepMilliseconds(uint32_t milliseconds)
{
    if (gDriven.load(std::memory_order_acquire) &&
        gAdvancingThread.load(std::memory_order_acquire) == std::this_thread::get_id())
    {
        // A sleep of 2000 moves the count on by 2000 ms but blocks for 2000 microseconds, which is
        // 2 ms.
        gDrivenMilliseconds.fetch_add(milliseconds, std::memory_order_acq_rel);
        std::this_thread::sleep_for(std::chrono::microseconds(milliseconds));
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void UseDrivenClock(uint64_t systemTicksAtStart)
{
    gDrivenSystemStart.store(systemTicksAtStart, std::memory_order_release);
    gDrivenMilliseconds.store(kDrivenTickOrigin, std::memory_order_release);
    // Set last: a reader that sees the flag is then sure to see the start values stored above.
    gDriven.store(true, std::memory_order_release);
}

void UseRealClock()
{
    gDriven.store(false, std::memory_order_release);
}

bool IsClockDriven()
{
    return gDriven.load(std::memory_order_acquire);
}

void AdvanceClock(uint64_t milliseconds)
{
    gDrivenMilliseconds.fetch_add(milliseconds, std::memory_order_acq_rel);
}

void LetSleepsAdvanceDrivenClock(bool on)
{
    gAdvancingThread.store(on ? std::this_thread::get_id() : std::thread::id(), std::memory_order_release);
}
} // namespace Platform
