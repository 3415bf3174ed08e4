#include "foundation/TextEncoding.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/Utf8Dfa.h"

namespace
{
constexpr uint8 kReplacementByte = '?';

bool IsSurrogate(uint32 unit)
{
    return (unit & 0xF800) == 0xD800;
}

bool IsHighSurrogate(uint32 unit)
{
    return (unit & 0xFC00) == 0xD800;
}

bool IsLowSurrogate(uint32 unit)
{
    return (unit & 0xFC00) == 0xDC00;
}

uint32 JoinSurrogates(uint32 high, uint32 low)
{
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The code point at units[index] and the number of units it takes. A high surrogate followed by
// a low one is one code point; any other surrogate stands alone for '?', so an unpaired high
// surrogate never takes the unit after it. 0 when a high surrogate is the last unit.
size_t ReadCodePoint(const UTF16TextChar* units, size_t index, size_t count, uint32& codePoint)
{
    const uint32 unit = units[index];
    if (!IsSurrogate(unit))
    {
        codePoint = unit;
        return 1;
    }
    if (IsHighSurrogate(unit))
    {
        if (index + 1 == count)
            return 0;
        const uint32 next = units[index + 1];
        if (IsLowSurrogate(next))
        {
            codePoint = JoinSurrogates(unit, next);
            return 2;
        }
    }
    codePoint = kReplacementByte;
    return 1;
}

// --- ASCII runs, 16 at a time -------------------------------------------------------------

#if defined(__SSE2__)
// One bit pair per unit below 0x80, for the 16 units at units.
uint32 AsciiUnitMask(__m128i first, __m128i second)
{
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const uint32 low =
        static_cast<uint32>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(first, nonAscii), zero)));
    const uint32 high =
        static_cast<uint32>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(second, nonAscii), zero)));
    return low | (high << 16);
}

size_t LeadingAsciiUnits(uint32 mask)
{
    return mask == 0xFFFFFFFFu ? 16 : static_cast<size_t>(__builtin_ctz(~mask)) / 2;
}

// How many of the 16 units at units are ASCII before the first that is not.
size_t CountAsciiUnits16(const UTF16TextChar* units)
{
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8));
    return LeadingAsciiUnits(AsciiUnitMask(first, second));
}

// Narrows the ASCII units that lead the 16 at units into out and returns their number; nothing
// is written past them.
size_t NarrowAsciiUnits16(const UTF16TextChar* units, uint8* out)
{
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8));
    const size_t ascii = LeadingAsciiUnits(AsciiUnitMask(first, second));
    const __m128i narrowed = _mm_packus_epi16(first, second);
    if (ascii == 16)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), narrowed);
        return 16;
    }
    alignas(16) uint8 staged[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(staged), narrowed);
    for (size_t i = 0; i < ascii; ++i)
        out[i] = staged[i];
    return ascii;
}

// Widens the ASCII bytes that lead the 16 at bytes into out (room for 16 units) and returns
// their number; the units after them are scratch.
size_t WidenAsciiBytes16(const uint8* bytes, UTF16TextChar* out)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
    const uint32 nonAscii = static_cast<uint32>(_mm_movemask_epi8(block));
    return nonAscii == 0 ? 16 : static_cast<size_t>(__builtin_ctz(nonAscii));
}
#else
size_t CountAsciiUnits16(const UTF16TextChar* units)
{
    size_t ascii = 0;
    while (ascii < 16 && units[ascii] < 0x80)
        ++ascii;
    return ascii;
}

size_t NarrowAsciiUnits16(const UTF16TextChar* units, uint8* out)
{
    size_t ascii = 0;
    for (; ascii < 16 && units[ascii] < 0x80; ++ascii)
        out[ascii] = static_cast<uint8>(units[ascii]);
    return ascii;
}

size_t WidenAsciiBytes16(const uint8* bytes, UTF16TextChar* out)
{
    size_t ascii = 0;
    for (; ascii < 16 && bytes[ascii] < 0x80; ++ascii)
        out[ascii] = bytes[ascii];
    return ascii;
}
#endif

// --- UTF-8 --------------------------------------------------------------------------------

size_t MeasureUtf8(const UTF16TextChar* units, size_t count)
{
    size_t total = 0;
    size_t in = 0;
    while (in < count)
    {
        const uint32 unit = units[in];
        if (unit < 0x80)
        {
            const size_t ascii = count - in >= 16 ? CountAsciiUnits16(units + in) : 1;
            total += ascii;
            in += ascii;
        }
        else if (unit < 0x800)
        {
            total += 2;
            ++in;
        }
        else if (!IsSurrogate(unit))
        {
            total += 3;
            ++in;
        }
        else
        {
            uint32 codePoint = 0;
            const size_t taken = ReadCodePoint(units, in, count, codePoint);
            if (taken == 0)
                return 0;
            total += taken == 2 ? 4 : 1;
            in += taken;
        }
    }
    return total;
}

size_t WriteUtf8(uint8* out, size_t size, const UTF16TextChar* units, size_t count)
{
    size_t written = 0;
    size_t in = 0;
    while (in < count)
    {
        const uint32 unit = units[in];
        const size_t room = size - written;
        if (unit < 0x80)
        {
            if (count - in >= 16 && room >= 16)
            {
                const size_t ascii = NarrowAsciiUnits16(units + in, out + written);
                in += ascii;
                written += ascii;
                continue;
            }
            if (room < 1)
                return 0;
            out[written++] = static_cast<uint8>(unit);
            ++in;
        }
        else if (unit < 0x800)
        {
            if (room < 2)
                return 0;
            out[written] = static_cast<uint8>(0xC0 | (unit >> 6));
            out[written + 1] = static_cast<uint8>(0x80 | (unit & 0x3F));
            written += 2;
            ++in;
        }
        else if (!IsSurrogate(unit))
        {
            if (room < 3)
                return 0;
            out[written] = static_cast<uint8>(0xE0 | (unit >> 12));
            out[written + 1] = static_cast<uint8>(0x80 | ((unit >> 6) & 0x3F));
            out[written + 2] = static_cast<uint8>(0x80 | (unit & 0x3F));
            written += 3;
            ++in;
        }
        else
        {
            uint32 codePoint = 0;
            const size_t taken = ReadCodePoint(units, in, count, codePoint);
            if (taken == 0)
                return 0;
            const int32 length = EncodeUtf8(out + written, room, codePoint);
            if (length <= 0)
                return 0;
            written += static_cast<size_t>(length);
            in += taken;
        }
    }
    return written;
}

// --- One byte per code point ----------------------------------------------------------------

typedef uint8 (*SingleByteMapper)(uint32 unit, uint8 fallback);

// Code points as the 8-bit and UTF-32 targets read them; 0 when a high surrogate ends the text.
size_t CountCodePoints(const UTF16TextChar* units, size_t count)
{
    size_t codePoints = 0;
    for (size_t in = 0; in < count; ++codePoints)
    {
        uint32 codePoint = 0;
        const size_t taken = ReadCodePoint(units, in, count, codePoint);
        if (taken == 0)
            return 0;
        in += taken;
    }
    return codePoints;
}

size_t WriteSingleBytes(uint8* out, size_t size, SingleByteMapper toByte, const UTF16TextChar* units,
                        size_t count)
{
    size_t written = 0;
    for (size_t in = 0; in < count;)
    {
        uint32 codePoint = 0;
        const size_t taken = ReadCodePoint(units, in, count, codePoint);
        if (taken == 0 || written == size)
            return 0;
        out[written++] = codePoint > 0xFFFF ? kReplacementByte : toByte(codePoint, kReplacementByte);
        in += taken;
    }
    return written;
}

// --- UTF-16 and UTF-32 ----------------------------------------------------------------------

size_t WriteUtf16(uint8* out, size_t size, bool bigEndian, const UTF16TextChar* units, size_t count)
{
    const size_t needed = 2 * count;
    if (size < needed)
        return 0;
    if (!bigEndian)
    {
        std::memcpy(out, units, needed);
        return needed;
    }
    for (size_t i = 0; i < count; ++i)
    {
        out[2 * i] = static_cast<uint8>(units[i] >> 8);
        out[2 * i + 1] = static_cast<uint8>(units[i] & 0xFF);
    }
    return needed;
}

size_t WriteUtf32(uint8* out, size_t size, bool bigEndian, const UTF16TextChar* units, size_t count)
{
    const size_t needed = 4 * CountCodePoints(units, count);
    if (needed == 0 || size < needed)
        return 0;
    size_t written = 0;
    for (size_t in = 0; in < count;)
    {
        uint32 codePoint = 0;
        in += ReadCodePoint(units, in, count, codePoint);
        for (int byte = 0; byte < 4; ++byte)
        {
            const int shift = bigEndian ? 24 - 8 * byte : 8 * byte;
            out[written++] = static_cast<uint8>(codePoint >> shift);
        }
    }
    return written;
}

size_t MeasureFromUtf16(TextEncoding encoding, const UTF16TextChar* units, size_t count)
{
    switch (encoding)
    {
    case kTextEncodingAscii:
    case kTextEncodingWindows1252:
    case kTextEncodingMacRoman:
        return CountCodePoints(units, count);
    case kTextEncodingUtf8:
        return MeasureUtf8(units, count);
    case kTextEncodingUtf16LE:
    case kTextEncodingUtf16BE:
        return 2 * count;
    case kTextEncodingUtf32LE:
    case kTextEncodingUtf32BE:
        return 4 * CountCodePoints(units, count);
    }
    return 0;
}

size_t WriteFromUtf16(uint8* out, size_t size, TextEncoding encoding, const UTF16TextChar* units,
                      size_t count)
{
    switch (encoding)
    {
    case kTextEncodingAscii:
        return WriteSingleBytes(out, size, ToAsciiChar, units, count);
    case kTextEncodingWindows1252:
        return WriteSingleBytes(out, size, ToWindows1252Char, units, count);
    case kTextEncodingMacRoman:
        return WriteSingleBytes(out, size, ToMacRomanChar, units, count);
    case kTextEncodingUtf8:
        return WriteUtf8(out, size, units, count);
    case kTextEncodingUtf16LE:
        return WriteUtf16(out, size, false, units, count);
    case kTextEncodingUtf16BE:
        return WriteUtf16(out, size, true, units, count);
    case kTextEncodingUtf32LE:
        return WriteUtf32(out, size, false, units, count);
    case kTextEncodingUtf32BE:
        return WriteUtf32(out, size, true, units, count);
    }
    return 0;
}

bool Overlaps(const void* destination, size_t size, const UTF16TextChar* source, size_t count)
{
    const uintptr_t destinationStart = reinterpret_cast<uintptr_t>(destination);
    const uintptr_t sourceStart = reinterpret_cast<uintptr_t>(source);
    return destinationStart < sourceStart + count * sizeof(UTF16TextChar) &&
           sourceStart < destinationStart + size;
}

// --- UTF-8 to UTF-16 ------------------------------------------------------------------------

// Decodes bytes into out, which has room for length units (no byte gives more than one unit
// per byte it takes). A byte that starts no well-formed sequence stands for itself (ISO 8859-1).
size_t DecodeUtf8ToUnits(const uint8* bytes, size_t length, UTF16TextChar* out)
{
    size_t written = 0;
    size_t in = 0;
    while (in < length)
    {
        const uint8 lead = bytes[in];
        if (lead < 0x80)
        {
            if (length - in >= 16)
            {
                const size_t ascii = WidenAsciiBytes16(bytes + in, out + written);
                in += ascii;
                written += ascii;
            }
            else
            {
                out[written++] = lead;
                ++in;
            }
            continue;
        }
        uint32 codePoint = 0;
        uint32 state = Utf8Dfa::Step(Utf8Dfa::kAccept, codePoint, lead);
        size_t next = in + 1;
        while (state > Utf8Dfa::kReject && next < length)
            state = Utf8Dfa::Step(state, codePoint, bytes[next++]);
        if (state != Utf8Dfa::kAccept)
        {
            out[written++] = lead;
            ++in;
            continue;
        }
        if (codePoint < 0x10000)
        {
            out[written++] = static_cast<UTF16TextChar>(codePoint);
        }
        else
        {
            const uint32 offset = codePoint - 0x10000;
            out[written] = static_cast<UTF16TextChar>(0xD800 + (offset >> 10));
            out[written + 1] = static_cast<UTF16TextChar>(0xDC00 + (offset & 0x3FF));
            written += 2;
        }
        in = next;
    }
    return written;
}
} // namespace

int32 EncodeUtf8(uint8* buffer, size_t size, uint32 codePoint)
{
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return -1;
    const int32 needed = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
    if (size == 0)
        return needed;
    if (size < static_cast<size_t>(needed))
        return 0;
    switch (needed)
    {
    case 1:
        buffer[0] = static_cast<uint8>(codePoint);
        break;
    case 2:
        buffer[0] = static_cast<uint8>(0xC0 | (codePoint >> 6));
        buffer[1] = static_cast<uint8>(0x80 | (codePoint & 0x3F));
        break;
    case 3:
        buffer[0] = static_cast<uint8>(0xE0 | (codePoint >> 12));
        buffer[1] = static_cast<uint8>(0x80 | ((codePoint >> 6) & 0x3F));
        buffer[2] = static_cast<uint8>(0x80 | (codePoint & 0x3F));
        break;
    default:
        buffer[0] = static_cast<uint8>(0xF0 | (codePoint >> 18));
        buffer[1] = static_cast<uint8>(0x80 | ((codePoint >> 12) & 0x3F));
        buffer[2] = static_cast<uint8>(0x80 | ((codePoint >> 6) & 0x3F));
        buffer[3] = static_cast<uint8>(0x80 | (codePoint & 0x3F));
        break;
    }
    return needed;
}

size_t ConvertFromUtf16(void* destination, size_t size, TextEncoding encoding, const UTF16TextChar* source,
                        size_t count)
{
    if (count == 0 || !source)
        return 0;
    if (size == 0)
        return MeasureFromUtf16(encoding, source, count);
    if (!destination)
        return 0;
    if (!Overlaps(destination, size, source, count))
        return WriteFromUtf16(static_cast<uint8*>(destination), size, encoding, source, count);

    // Writing in place would overwrite units not yet read.
    std::unique_ptr<uint8[]> staged(new (std::nothrow) uint8[size]);
    if (!staged)
        return 0;
    const size_t written = WriteFromUtf16(staged.get(), size, encoding, source, count);
    if (written > 0)
        std::memcpy(destination, staged.get(), written);
    return written;
}

void ReplaceWithUtf8(std::u16string& text, size_t position, size_t count, const uint8* bytes, size_t length)
{
    if (position > text.size())
        position = text.size();
    text.erase(position, count);
    if (!bytes || length == 0)
        return;
    if (position == text.size())
    {
        const size_t start = text.size();
        text.resize(start + length);
        text.resize(start + DecodeUtf8ToUnits(bytes, length, &text[start]));
        return;
    }
    std::u16string decoded(length, u'\0');
    decoded.resize(DecodeUtf8ToUnits(bytes, length, &decoded[0]));
    text.insert(position, decoded);
}
