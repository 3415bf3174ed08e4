/*
 * Converts between tick counts, day numbers, calendar dates and ISO text, and passes the clock
 * reading and the sleep on to the host and platform layers. Formatting splits a tick count into a
 * day number, which DateFromDayNumber turns into a date, and a remainder that gives the time of
 * day. Parsing goes the other way: DayNumber64 checks the date and counts its days, then the time
 * of day is added. The functions share no mutable state, only the month table and the calendar
 * constants.
 */
#include "foundation/TimeValues.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "IDTime.h"
#include "platform/Clock.h"

namespace
{
constexpr int32 kDaysPer400Years = 146097;
constexpr int32 kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int64 year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table unchecked.
int32 MonthLength(int64 year, int32 month)
{
    return month == 2 && IsLeapYear(year) ? 29 : kMonthLengths[month - 1];
}

// The day number in 64 bits, or -1 for a date outside the calendar. Years are taken as
// unsigned 64-bit values, so that a huge year never wraps into a valid one.
int64 DayNumber64(uint64 year, uint64 month, uint64 day)
{
    // The order matters: MonthLength runs only once year and month are known to be in range.
    if (year < static_cast<uint64>(kFirstYear) || year > static_cast<uint64>(kLastYear) || month < 1 ||
        month > 12 || day < 1 ||
        day > static_cast<uint64>(MonthLength(static_cast<int64>(year), static_cast<int32>(month))))
        return -1;
    // Because 1601 follows a leap year divisible by 400, plain divisions of the elapsed years
    // count the leap days before this year. For 2000-03-01, b is 399, giving 145635 + 99 - 3 + 0 =
    // 145731; January and February add 60, so the result is 145791.
    const int64 b = static_cast<int64>(year) - kFirstYear;
    int64 days = b * 365 + b / 4 - b / 100 + b / 400;
    for (int32 m = 1; m < static_cast<int32>(month); ++m)
        days += MonthLength(static_cast<int64>(year), m);
    days += static_cast<int64>(day) - 1;
    // The last few thousand years of the range lie past the 32-bit day count.
    return days > INT32_MAX ? -1 : days;
}
} // namespace

bool DateFromDayNumber(int32 dayNumber, int32* year, int32* month, int32* day)
{
    if (dayNumber < 0)
        return false;
    // 1601 begins a 400-year cycle, so whole cycles can go at once.
    int32 n = dayNumber % kDaysPer400Years;
    int32 y = kFirstYear + 400 * (dayNumber / kDaysPer400Years);
    // The remainder is less than one 400-year cycle, so this loop takes at most 399 steps.
    for (;;)
    {
        const int32 length = IsLeapYear(y) ? 366 : 365;
        if (n < length)
            break;
        n -= length;
        ++y;
    }
    // n is now the zero-based day within the year. In 1601, n = 59 loses 31 and then 28, leaving
    // month 3 and n = 0, which is March 1.
    int32 m = 1;
    while (n >= MonthLength(y, m))
    {
        n -= MonthLength(y, m);
        ++m;
    }
    // Each output may be null when the caller does not need it.
    if (year)
        *year = y;
    if (month)
        *month = m;
    if (day)
        *day = n + 1;
    return true;
}

int32 DayNumberFromDate(int32 year, int32 month, int32 day)
{
    if (year < 0 || month < 0 || day < 0)
        return 0;
    const int64 days =
        DayNumber64(static_cast<uint64>(year), static_cast<uint64>(month), static_cast<uint64>(day));
    return days < 0 ? 0 : static_cast<int32>(days);
}

char* FormatIsoTime(char* buffer, size_t size, TimeTicks ticks)
{
    if (!buffer || size == 0)
        return buffer;
    if (ticks == kNoTime)
    {
        buffer[0] = 0;
        return buffer;
    }
    int32 year = 0;
    int32 month = 0;
    int32 day = 0;
    // The quotient is at most 21350398 for a 64-bit tick count, so the cast cannot overflow or
    // turn negative and the date is always found.
    DateFromDayNumber(static_cast<int32>(ticks / kTicksPerDay), &year, &month, &day);
    const int milliseconds = static_cast<int>((ticks % kTicksPerSecond) / kTicksPerMillisecond);
    const int secondOfDay = static_cast<int>((ticks / kTicksPerSecond) % 86400);
    const int hours = secondOfDay / 3600;
    const int minutes = secondOfDay / 60 % 60;
    const int seconds = secondOfDay % 60;
    if (milliseconds == 0)
        std::snprintf(buffer, size, "%04d-%02d-%02dT%02d:%02d:%02dZ", year, month, day, hours, minutes,
                      seconds);
    else
        std::snprintf(buffer, size, "%04d-%02d-%02dT%02d:%02d:%02d.%.3dZ", year, month, day, hours, minutes,
                      seconds, milliseconds);
    return buffer;
}

TimeTicks ParseIsoTime(const char* text)
{
    if (!text)
        return GetCurrentTimeTicks();

    char* end = nullptr;
    const unsigned long long year = std::strtoull(text, &end, 10);
    // Text without leading digits yields 0 here and so also ends as kNoTime. This test must
    // precede DayNumber64, whose failure is reported as 0 instead.
    if (year < static_cast<unsigned long long>(kFirstYear))
        return kNoTime;

    const char* p = end;
    // Parts left out keep these defaults, so "2024" means January 1 at midnight.
    unsigned long long month = 1;
    unsigned long long day = 1;
    bool hasDay = false;
    if (*p == '-')
    {
        month = std::strtoull(p + 1, &end, 10);
        p = end;
        if (*p == '-')
        {
            day = std::strtoull(p + 1, &end, 10);
            p = end;
            hasDay = true;
        }
    }
    const int64 dayNumber = DayNumber64(year, month, day);
    if (dayNumber < 0)
        return 0;

    unsigned long long hours = 0;
    unsigned long long minutes = 0;
    unsigned long long seconds = 0;
    uint64 fraction = 0;
    if (hasDay && *p == 'T')
    {
        hours = std::strtoull(p + 1, &end, 10);
        p = end;
        if (*p == ':')
        {
            minutes = std::strtoull(p + 1, &end, 10);
            p = end;
            if (*p == ':')
            {
                seconds = std::strtoull(p + 1, &end, 10);
                p = end;
                if (*p == '.')
                {
                    ++p;
                    // Each digit is worth a tenth of the one before: ".789" gives 7000000 + 800000
                    // + 90000 = 7890000 ticks. The seventh digit is worth one tick, so later ones
                    // are not read.
                    uint64 scale = kTicksPerSecond;
                    for (int digits = 0; digits < 7 && *p >= '0' && *p <= '9'; ++digits, ++p)
                    {
                        scale /= 10;
                        fraction += static_cast<uint64>(*p - '0') * scale;
                    }
                }
            }
        }
    }
    // Ticks count no leap seconds; one is taken as the second before it.
    if (seconds == 60)
        seconds = 59;
    if (hours > 23 || minutes > 59 || seconds > 59)
        return 0;

    // The sum fits 64 bits even for the largest day number, but its product with kTicksPerSecond
    // might not. The limit is therefore divided rather than the sum multiplied, with the fraction
    // taken off first to leave room for it.
    const uint64 totalSeconds =
        static_cast<uint64>(dayNumber) * 86400 + hours * 3600 + minutes * 60 + seconds;
    // kNoTime itself is no time, so the last tick is the one before it.
    if (totalSeconds > (kNoTime - 1 - fraction) / kTicksPerSecond)
        return 0;
    return totalSeconds * kTicksPerSecond + fraction;
}

double TimeDifferenceSeconds(TimeTicks a, TimeTicks b)
{
    // Ticks are unsigned, so the smaller is always subtracted from the larger and the sign applied
    // afterwards; a plain a - b would wrap to a huge value when b is later.
    if (a >= b)
        return static_cast<double>(a - b) / static_cast<double>(kTicksPerSecond);
    return -(static_cast<double>(b - a) / static_cast<double>(kTicksPerSecond));
}

TimeTicks GetCurrentTimeTicks()
{
    IDTime now;
    now.CurrentTime();
    return now.GetTime();
}

void SleepMilliseconds(uint32 milliseconds)
{
    Platform::SleepMilliseconds(milliseconds);
}
