/*
 * Checks the conversions between 64-bit tick counts, ISO text and calendar day numbers, both
 * against fixed values and against each other. Ticks count 100 ns steps from 1601-01-01, and the
 * largest 64-bit value, kNoTime, means no time at all. Two kinds of failure have to be kept apart
 * in parsing: text without a usable year or from before 1601 gives kNoTime, while an impossible or
 * too late date gives 0, the same value as the first instant of 1601. The clock test swaps in a
 * driven clock and must put the real one back.
 */
#include "foundation/TimeValues.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace
{
// Computed independently of the code under test.
constexpr TimeTicks kLeapDayTicks = 133536836967890000ULL;  // 2024-02-29T12:34:56.789Z
constexpr TimeTicks kMaySixthTicks = 133594644301230000ULL; // 2024-05-06T10:20:30.123Z
constexpr TimeTicks kNewYear2024 = 133485408000000000ULL;   // 2024-01-01T00:00:00Z
// The top value is taken by kNoTime, so the latest time that can be expressed is one tick below
// it.
constexpr TimeTicks kLastTick = kNoTime - 1;                // 60056-05-28T05:36:10.9551614Z

// The size is passed on to the function and must not exceed the 64 bytes of the local buffer. That
// buffer is not cleared, so the text is right only if FormatIsoTime ends it with a zero itself,
// for kNoTime too.
std::string Format(TimeTicks ticks, size_t size = 64)
{
    char buffer[64];
    return FormatIsoTime(buffer, size, ticks);
}

TEST(FormatIsoTime, WritesIsoUtcTextWithMillisecondsOnlyWhenPresent)
{
    struct Case
    {
        TimeTicks ticks;
        const char* text;
    };
    // A millisecond is 10000 ticks, so 9999 extra ticks change nothing, and a whole second plus
    // 9999 ticks still prints without a fraction.
    const Case cases[] = {
        {0, "1601-01-01T00:00:00Z"},
        {kLeapDayTicks, "2024-02-29T12:34:56.789Z"},
        {kLeapDayTicks + 9999, "2024-02-29T12:34:56.789Z"}, // ticks below a millisecond dropped
        {kNewYear2024 + 10000, "2024-01-01T00:00:00.001Z"},
        {kNewYear2024 + 9999, "2024-01-01T00:00:00Z"},
        {kLastTick, "60056-05-28T05:36:10.955Z"},
        {kNoTime, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.ticks), c.text) << c.ticks;
}

TEST(FormatIsoTime, TruncatesToTheBuffer)
{
    // The size includes the closing zero, so 10 leaves room for nine characters.
    EXPECT_EQ(Format(kLeapDayTicks, 10), "2024-02-2");
    char untouched[4] = "abc";
    // With size 0 not even the closing zero may be written; the buffer comes back as it was.
    EXPECT_EQ(FormatIsoTime(untouched, 0, kLeapDayTicks), untouched);
    EXPECT_STREQ(untouched, "abc");
}

TEST(ParseIsoTime, ReadsEveryAcceptedForm)
{
    struct Case
    {
        const char* text;
        TimeTicks ticks;
    };
    // Parsing stops at the first part that does not continue the pattern and keeps what it has, so
    // "10:20x30" means 10:20:00. A fraction is scaled to seven digits: ".5" is 5000000 ticks, and
    // ".123456789" is 1234567, which is 4567 more than ".123".
    const Case cases[] = {
        {"2024-05-06T10:20:30.123Z", kMaySixthTicks},
        {"2024-05-06T10:20:30.123+02:00", kMaySixthTicks}, // the zone is not examined
        {"2024", kNewYear2024},
        {"2024-01", kNewYear2024},
        {"2024T10", kNewYear2024}, // a year alone ends the text
        {"2024-05-06T10", kMaySixthTicks - (20 * 60 + 30) * kTicksPerSecond - 1230000},
        {"1601-01-01T12:00:00Z", 12 * 3600 * kTicksPerSecond},
        {"1601-01-01", 0},
        {"2024-05-06T10:20:30.123456789Z", kMaySixthTicks + 4567},     // seven digits count
        {"2024-05-06T10:20:30.5", kMaySixthTicks - 1230000 + 5000000}, // a short fraction scales
        {" +2024-05-06T10:20:30.123", kMaySixthTicks},                 // blanks and a sign, as strtoul
        {"2024-05-06T10:20x30", kMaySixthTicks - 30 * kTicksPerSecond - 1230000},
        {"60056-05-28T05:36:10.9551614", kLastTick},
        {"1600-12-31", kNoTime},
        {"", kNoTime},
        {"Tuesday", kNoTime},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIsoTime(c.text), c.ticks) << c.text;
}

TEST(ParseIsoTime, InvalidDatesAndTimesGiveZero)
{
    // The large numbers aim at arithmetic that could wrap into a plausible date. 4294969320 cut to
    // 32 bits would be 2024, and 18446744073709551616 is 2^64, which would be hour 0 if it
    // wrapped.
    const char* const texts[] = {
        "2023-02-29",
        "1700-02-29",
        "2024-13-01",
        "2024-00-10",
        "2024-05-",
        "2024-05-32",
        "-2024-05-06",                     // the sign makes a huge unsigned year
        "4294969320-05-06",                // 2^32 + 2024 must not wrap to 2024
        "2024-05-06T24:00:00",             // hours past 23
        "2024-05-06T10:60:00",             // minutes past 59
        "2024-05-06T10:20:61",             // seconds past 60
        "2024-05-06T18446744073709551616", // hours that would overflow the sum
        "2024-05-06T10:18446744073709551615:00",
        "60056-05-28T05:36:10.9551615", // would be exactly kNoTime
        "60056-05-28T05:36:11",         // past the last tick
        "5881211-07-12",                // a valid day number, but far past the ticks
        "5885115-12-31",                // past the 32-bit day count
    };
    for (const char* text : texts)
        EXPECT_EQ(ParseIsoTime(text), 0u) << text;
}

TEST(ParseIsoTime, TakesALeapSecondAsTheSecondBefore)
{
    // Second 60 is read as 59 and the fraction is kept.
    EXPECT_EQ(ParseIsoTime("2016-12-31T23:59:60.25Z"), ParseIsoTime("2016-12-31T23:59:59.25Z"));
    // Shows that such a time parses to something other than 0, as two failures would also be equal
    // above.
    EXPECT_NE(ParseIsoTime("2016-12-31T23:59:59Z"), 0u);
}

TEST(ParseIsoTime, FormatsBackToTheSameText)
{
    // The fractions here have no more than three digits, because finer ticks are dropped when
    // formatting and could not come back.
    const char* const texts[] = {"2024-05-06T10:20:30.123Z", "1601-01-01T00:00:00Z",
                                 "2000-02-29T23:59:59.999Z", "9999-12-31T23:59:59Z",
                                 "60056-05-28T05:36:10.955Z"};
    for (const char* text : texts)
        EXPECT_EQ(Format(ParseIsoTime(text)), text);
}

TEST(ParseIsoTime, NullIsTheCurrentTime)
{
    constexpr TimeTicks now = 133000000000000000ULL;
    // Holds the clock at a known value, so a null text and GetCurrentTimeTicks can be compared
    // exactly.
    Platform::UseDrivenClock(now);
    EXPECT_EQ(ParseIsoTime(nullptr), now);
    EXPECT_EQ(GetCurrentTimeTicks(), now);
    Platform::UseRealClock();
}

TEST(TimeDifferenceSeconds, IsSignedAndNeverWraps)
{
    EXPECT_DOUBLE_EQ(TimeDifferenceSeconds(kMaySixthTicks + 15000000, kMaySixthTicks), 1.5);
    EXPECT_DOUBLE_EQ(TimeDifferenceSeconds(kMaySixthTicks, kMaySixthTicks + 15000000), -1.5);
    // The difference spans the whole unsigned range, about twice what a signed 64-bit integer
    // holds, so the sign has to be settled before the subtraction.
    EXPECT_DOUBLE_EQ(TimeDifferenceSeconds(kNoTime, 0), 18446744073709551615.0 / 1e7);
    EXPECT_DOUBLE_EQ(TimeDifferenceSeconds(0, kNoTime), -18446744073709551615.0 / 1e7);
}

TEST(DayNumbers, DayNumberFromDateValidatesTheCalendar)
{
    struct Case
    {
        int32 year, month, day;
        int32 dayNumber;
    };
    // The result 0 is both the number of 1601-01-01 and the answer for an invalid date.
    // 5881211-07-12 is the last day a signed 32-bit number can hold, so the day after it gives 0
    // and does not wrap.
    const Case cases[] = {
        {1601, 1, 1, 0},     {1601, 12, 31, 364},    {1602, 1, 1, 365},        {2000, 2, 29, 145790},
        {1700, 2, 29, 0},    {1600, 12, 31, 0},      {2024, 13, 1, 0},         {2024, 0, 1, 0},
        {2024, 4, 31, 0},    {2024, 1, 0, 0},        {-2024, 1, 1, 0},         {5881211, 7, 12, INT32_MAX},
        {5881211, 7, 13, 0}, {kLastYear, 12, 31, 0}, {kLastYear + 1, 1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayNumberFromDate(c.year, c.month, c.day), c.dayNumber)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(DayNumbers, DateFromDayNumberInvertsDayNumberFromDate)
{
    int32 year = 0, month = 0, day = 0;
    EXPECT_FALSE(DateFromDayNumber(-1, &year, &month, &day));

    // Day by day across more than a 400-year cycle, each date the one after the previous.
    int32 previousYear = 1600, previousMonth = 12, previousDay = 31;
    // A 400-year cycle has 146097 days, so 150000 covers each leap year rule. The previous date
    // starts at 1600-12-31 so that day 0 already passes as the first day of a new year.
    for (int32 n = 0; n < 150000; ++n)
    {
        ASSERT_TRUE(DateFromDayNumber(n, &year, &month, &day));
        ASSERT_EQ(DayNumberFromDate(year, month, day), n);
        const bool nextDay = year == previousYear && month == previousMonth && day == previousDay + 1;
        const bool nextMonth = year == previousYear && month == previousMonth + 1 && day == 1;
        const bool nextYear = year == previousYear + 1 && month == 1 && day == 1 && previousMonth == 12;
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << n;
        previousYear = year;
        previousMonth = month;
        previousDay = day;
    }
    // The top of the range must convert without overflow and match the last valid date in the
    // table above.
    ASSERT_TRUE(DateFromDayNumber(INT32_MAX, &year, &month, &day));
    EXPECT_EQ(year, 5881211);
    EXPECT_EQ(month, 7);
    EXPECT_EQ(day, 12);
}
} // namespace
