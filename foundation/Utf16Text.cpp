/*
 * Works on raw UTF-16 units, with the surrogate tests and the joining taken from Utf16Surrogates.
 * Comparison reads both ranges through one bounded reader that moves an index past each code
 * point; encoding does the reverse arithmetic, and stepping back looks at most two units behind.
 * Nothing is kept between calls.
 */
#include "foundation/Utf16Text.h"

#include <cstring>

#include "PMString.h"
#include "foundation/Utf16Surrogates.h"

namespace
{
using Utf16Surrogates::IsHigh;
using Utf16Surrogates::IsLow;

// The code point at index within the first count units, -1 past them. A high surrogate is
// joined only with a low surrogate that still lies inside the range.
int32 NextCodePointInRange(const UTF16TextChar* units, size_t& index, size_t count)
{
    if (index >= count)
        return -1;
    const uint32 unit = units[index++];
    // The bound is tested before the next unit is read, so a high surrogate at the end of the
    // range is returned as itself.
    if (IsHigh(unit) && index < count && IsLow(units[index]))
    {
        const uint32 low = units[index++];
        return static_cast<int32>(Utf16Surrogates::Join(unit, low));
    }
    return static_cast<int32>(unit);
}
} // namespace

int32 EncodeUtf16(UTF16TextChar* buffer, size_t capacity, uint32 codePoint)
{
    if (Utf16Surrogates::IsSurrogate(codePoint) || codePoint > 0x10FFFF)
        return 0;
    if (codePoint < 0x10000)
    {
        if (capacity < 1)
            return 0;
        buffer[0] = static_cast<UTF16TextChar>(codePoint);
        return 1;
    }
    if (capacity < 2)
        return 0;
    // For U+1F600 the offset is 0xF600: its upper bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    const uint32 offset = codePoint - 0x10000;
    buffer[0] = static_cast<UTF16TextChar>(0xD800 + (offset >> 10));
    buffer[1] = static_cast<UTF16TextChar>(0xDC00 + (offset & 0x3FF));
    return 2;
}

size_t Utf16Length(const UTF16TextChar* units)
{
    if (!units)
        return 0;
    size_t length = 0;
    while (units[length] != 0)
        ++length;
    return length;
}

const UTF16TextChar* Utf16PrevCodePoint(const UTF16TextChar* start, const UTF16TextChar* position)
{
    if (position <= start)
        return start;
    const UTF16TextChar* previous = position - 1;
    // Only a real pair is stepped over as one: a lone low surrogate is a character of its own,
    // and the unit before it belongs to another.
    if (IsLow(*previous) && previous > start && IsHigh(previous[-1]))
        --previous;
    return previous;
}

uint16 Utf16CopyUnits(UTF16TextChar* destination, uint16 capacity, const UTF16TextChar* source, uint16 count)
{
    // Must come before the next check, which would answer 0 to a caller asking for the room
    // needed.
    if (capacity == 0)
        return count;
    if (capacity < count)
        return 0;
    // memmove needs valid pointers even for zero bytes, so an empty copy skips it.
    if (count > 0)
        std::memmove(destination, source, count * sizeof(UTF16TextChar));
    return count;
}

int32 Utf16CompareRange(const UTF16TextChar* a, const UTF16TextChar* b, size_t count)
{
    size_t indexA = 0;
    size_t indexB = 0;
    while (indexA < count || indexB < count)
    {
        const int32 codePointA = NextCodePointInRange(a, indexA, count);
        const int32 codePointB = NextCodePointInRange(b, indexB, count);
        // U+FF5E sorts before U+1F600 here, although its unit 0xFF5E is greater than the high
        // surrogate 0xD83D.
        if (codePointA != codePointB)
            return codePointA - codePointB;
    }
    return 0;
}

void AppendUtf16Units(std::u16string& text, const UTF16TextChar* units, uint16 count)
{
    if (count > 0)
        text.append(units, count);
}

int32 CopySubstringToPMString(const std::u16string& text, PMString& out, size_t count, size_t start)
{
    if (start >= text.size())
        return 0;
    const size_t available = text.size() - start;
    // Limiting by what is left, not by start + count, keeps a huge count from wrapping around.
    const size_t copied = count < available ? count : available;
    out.SetUTF16(text.data() + start, copied);
    out.SetTranslatable(kFalse);
    return static_cast<int32>(copied);
}
