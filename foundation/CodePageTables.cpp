#include "foundation/CodePageTables.h"

namespace
{
// The UTF-16 unit of each byte from 0x80 to 0xFF; 0 where the code page leaves the byte
// undefined.
constexpr UTF16TextChar kWindows1252Units[128] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000, // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178, // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, // F8
};

// Mac OS Roman in its later form, with the euro sign at 0xDB where the first one had the
// currency sign.
constexpr UTF16TextChar kMacRomanUnits[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // F8
};

struct ReverseEntry
{
    UTF16TextChar unit;
    uint8 byte;
};

// The defined bytes of a table ordered by their units, for a binary search.
struct ReverseTable
{
    ReverseEntry entries[128];
    size_t count;
};

constexpr ReverseTable BuildReverseTable(const UTF16TextChar (&table)[128])
{
    ReverseTable reverse{};
    for (size_t index = 0; index < 128; ++index)
    {
        if (table[index] == 0)
            continue;
        // Insertion sort: 128 entries, built once at compile time.
        size_t position = reverse.count++;
        while (position > 0 && reverse.entries[position - 1].unit > table[index])
        {
            reverse.entries[position] = reverse.entries[position - 1];
            --position;
        }
        reverse.entries[position] = ReverseEntry{table[index], static_cast<uint8>(0x80 + index)};
    }
    return reverse;
}

// Each unit stands for one byte at most, so the byte found does not depend on the direction of
// the search.
constexpr bool HasUniqueUnits(const ReverseTable& reverse)
{
    for (size_t index = 1; index < reverse.count; ++index)
    {
        if (reverse.entries[index - 1].unit == reverse.entries[index].unit)
            return false;
    }
    return true;
}

constexpr ReverseTable kWindows1252Reverse = BuildReverseTable(kWindows1252Units);
constexpr ReverseTable kMacRomanReverse = BuildReverseTable(kMacRomanUnits);
static_assert(HasUniqueUnits(kWindows1252Reverse) && kWindows1252Reverse.count == 123, "Windows-1252 table");
static_assert(HasUniqueUnits(kMacRomanReverse) && kMacRomanReverse.count == 128, "Mac OS Roman table");

uint8 ReverseLookup(const ReverseTable& reverse, uint32 unit, uint8 fallback)
{
    if (unit < 0x80)
        return static_cast<uint8>(unit);
    if (unit > 0xFFFF)
        return fallback;
    size_t low = 0;
    size_t high = reverse.count;
    while (low < high)
    {
        const size_t middle = (low + high) / 2;
        if (reverse.entries[middle].unit < unit)
            low = middle + 1;
        else
            high = middle;
    }
    return low < reverse.count && reverse.entries[low].unit == unit ? reverse.entries[low].byte : fallback;
}
} // namespace

uint8 ToAsciiChar(uint32 unit, uint8 fallback)
{
    return unit < 0x80 ? static_cast<uint8>(unit) : fallback;
}

uint8 ToWindows1252Char(uint32 unit, uint8 fallback)
{
    return ReverseLookup(kWindows1252Reverse, unit, fallback);
}

uint8 ToMacRomanChar(uint32 unit, uint8 fallback)
{
    return ReverseLookup(kMacRomanReverse, unit, fallback);
}
