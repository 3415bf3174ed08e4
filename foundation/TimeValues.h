#pragma once
#include <cstddef>

#include "HostTypes.h"

// The system's time value: 100-ns ticks since 1601-01-01 00:00:00 UTC in the proleptic
// Gregorian calendar, the count of the host's IDTime and of the Windows file time.
typedef uint64 TimeTicks;

constexpr TimeTicks kNoTime = ~static_cast<TimeTicks>(0);
constexpr TimeTicks kTicksPerMillisecond = 10000;
constexpr TimeTicks kTicksPerSecond = 10000000;
constexpr TimeTicks kTicksPerDay = 864000000000ULL;

// Day numbers count days since 1601-01-01 (day 0); dates are valid from 1601-01-01 to the
// last day whose number fits 32 bits.
constexpr int32 kFirstYear = 1601;
constexpr int32 kLastYear = 1601 + 5883514;

// ISO-8601 UTC text ("2024-02-29T12:34:56Z", ".789" before the Z when the milliseconds are
// not 0; ticks below a millisecond are dropped), truncated to the buffer; empty for
// kNoTime. Returns the buffer.
char* FormatIsoTime(char* buffer, size_t size, TimeTicks ticks);

// YYYY[-MM[-DD]][Thh[:mm[:ss[.fraction]]]], taken as UTC. kNoTime when the year is missing
// or before 1601; 0 when the date or the time of day is not valid or lies past the last
// tick; the current time for null.
TimeTicks ParseIsoTime(const char* text);

// (a - b) in seconds, negative when b is later.
double TimeDifferenceSeconds(TimeTicks a, TimeTicks b);

TimeTicks GetCurrentTimeTicks();
void SleepMilliseconds(uint32 milliseconds);

// False for a negative day number.
bool DateFromDayNumber(int32 dayNumber, int32* year, int32* month, int32* day);
// 0 for an invalid date (which 1601-01-01 shares).
int32 DayNumberFromDate(int32 year, int32 month, int32 day);
