/*
 * Decides whether a code point is one that text handling ignores, by binary search in a fixed
 * table of ranges.
 */
#include "UnicodeClass.h"

#include <algorithm>
#include <iterator>

namespace
{
struct Range
{
    UTF32TextChar first;
    UTF32TextChar last;
};

// Unicode's Default_Ignorable_Code_Point, in order.
constexpr Range kDefaultIgnorable[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};
} // namespace

namespace UnicodeClass
{
bool16 IsIgnoredCharacter(UTF32TextChar codePoint, int32 detail)
{
    if (detail != kIgnoredCharacterDetail)
        return kFalse;
    // The search finds the first range starting after the code point, so the one before it is the
    // sole candidate. For 0x200C that is 0x200B-0x200F, a match; 0x2010 gets the same range but
    // lies past its end.
    const Range* after = std::upper_bound(std::begin(kDefaultIgnorable), std::end(kDefaultIgnorable), codePoint,
                                          [](UTF32TextChar c, const Range& range) { return c < range.first; });
    return after != std::begin(kDefaultIgnorable) && codePoint <= std::prev(after)->last ? kTrue : kFalse;
}
} // namespace UnicodeClass
