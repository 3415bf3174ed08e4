// ParseIsoTime on arbitrary NUL-terminated text; every time it accepts must format and
// parse back to itself (to the millisecond), and day numbers must invert.
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/TimeValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact heap copy, so that any read past the NUL is caught.
    std::vector<char> text(data, data + size);
    text.push_back(0);
    const TimeTicks ticks = ParseIsoTime(text.data());
    if (ticks != kNoTime)
    {
        char formatted[40];
        FormatIsoTime(formatted, sizeof formatted, ticks);
        if (std::strlen(formatted) >= sizeof formatted - 1 ||
            ParseIsoTime(formatted) != ticks - ticks % kTicksPerMillisecond)
            __builtin_trap();
    }

    if (size >= 12)
    {
        int32 numbers[3];
        std::memcpy(numbers, data, sizeof numbers);
        int32 year = 0, month = 0, day = 0;
        if (DateFromDayNumber(numbers[0], &year, &month, &day) != (numbers[0] >= 0))
            __builtin_trap();
        if (numbers[0] >= 0 && DayNumberFromDate(year, month, day) != numbers[0])
            __builtin_trap();
        const int32 n = DayNumberFromDate(numbers[0], numbers[1], numbers[2]);
        if (n < 0 || (n > 0 && (!DateFromDayNumber(n, &year, &month, &day) || year != numbers[0] ||
                                month != numbers[1] || day != numbers[2])))
            __builtin_trap();
    }
    return 0;
}
