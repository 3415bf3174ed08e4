#pragma once
#include <cstdint>

// The one clock of the process. Real by default; tests drive it so that idle tasks,
// back-off and weekly checks run without waiting.
namespace Platform
{
// Milliseconds since an arbitrary start, never going back.
uint64_t GetTickCount64();
// 100-ns ticks since 1601-01-01 UTC (the Windows file time).
uint64_t GetSystemTimeTicks();
// Blocks the calling thread. Always real time, also with a driven clock: threads that
// wait for other threads need the wall clock to pass.
void SleepMilliseconds(uint32_t milliseconds);

// Driven clock for tests: time stands still until AdvanceClock moves it.
void UseDrivenClock(uint64_t systemTicksAtStart);
void UseRealClock();
bool IsClockDriven();
void AdvanceClock(uint64_t milliseconds);
// With a driven clock, the sleeps of the calling thread move the clock on by what they ask
// and wait only a thousandth of it, so that a call that blocks that thread for minutes of
// host time ends within a second. Sleeps of other threads stay real. False ends it.
void LetSleepsAdvanceDrivenClock(bool on);
} // namespace Platform
