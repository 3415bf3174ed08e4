#include "foundation/TextEncoding.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/CodePageTables.h"
#include "foundation/SimdPolicy.h"
#include "foundation/Utf16Surrogates.h"
#include "foundation/Utf8Dfa.h"

namespace
{
using Utf16Surrogates::IsHigh;
using Utf16Surrogates::IsLow;
using Utf16Surrogates::IsSurrogate;
using Utf16Surrogates::Join;

constexpr uint8 kReplacementByte = '?';

// The block paths below read and write whole vectors, beyond what the block itself converts.
// The converters call one only with the input and room it states, and with enough input after
// the block that what it writes past its own output is overwritten by what follows, so nothing
// is left past the result.
constexpr size_t kBlockUnits = 16; // the 16-unit and 16-byte blocks
constexpr size_t kBlockRoom = 32;
constexpr size_t kLatinBlockUnits = 32; // EncodeBelowU0800Units16
constexpr size_t kLatinBlockRoom = 48;
constexpr size_t kLatinBlockBytes = 48; // DecodeBelowU0800Bytes16, which needs 34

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
    if (IsHigh(unit))
    {
        if (index + 1 == count)
            return 0;
        const uint32 next = units[index + 1];
        if (IsLow(next))
        {
            codePoint = Join(unit, next);
            return 2;
        }
    }
    codePoint = kReplacementByte;
    return 1;
}

void StoreLittleEndian32(uint8* out, uint32 value)
{
    const uint8 bytes[4] = {static_cast<uint8>(value), static_cast<uint8>(value >> 8),
                            static_cast<uint8>(value >> 16), static_cast<uint8>(value >> 24)};
    std::memcpy(out, bytes, 4);
}

uint64 LoadLittleEndian64(const uint8* bytes)
{
    uint64 value = 0;
    std::memcpy(&value, bytes, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    value = __builtin_bswap64(value);
#endif
    return value;
}

// Units from U+0800 up that are not surrogates: three bytes in UTF-8.
bool IsThreeByteUnit(uint32 unit)
{
    const uint32 top = unit & 0xF800;
    return top != 0 && top != 0xD800;
}

// --- Blocks of units and bytes ----------------------------------------------------------------
// Where the scalar branch has no block of its own, the caller's loop after it does the same work
// one code point at a time.

#if VELTRO_SIMD_SSE2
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

// Narrows the ASCII units that lead the 16 at units into out and returns their number; the 16
// bytes at out are written.
size_t NarrowAsciiUnits16(const UTF16TextChar* units, uint8* out)
{
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
    return LeadingAsciiUnits(AsciiUnitMask(first, second));
}

// Narrows the 16 units at units; units above 0xFF give 0xFF.
__m128i NarrowUnits16(const UTF16TextChar* units)
{
    return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8)));
}

// The 16 units at units as UTF-8 when all are below U+0800 (ASCII, and Latin, Greek, Cyrillic,
// Hebrew or Arabic between it): the bytes written (16-32), else 0 with nothing written. The
// stretch after each two-byte unit is narrowed whole from the units that follow, so that the
// block advances by a fixed step: the 32 units at units are read and up to 48 bytes written.
size_t EncodeBelowU0800Units16(const UTF16TextChar* units, uint8* out)
{
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8));
    const __m128i zero = _mm_setzero_si128();
    const __m128i anyHigh = _mm_and_si128(_mm_or_si128(first, second), _mm_set1_epi16(static_cast<short>(0xF800)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(anyHigh, zero)) != 0xFFFF)
        return 0;
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const uint32 ascii = static_cast<uint32>(_mm_movemask_epi8(_mm_packs_epi16(
        _mm_cmpeq_epi16(_mm_and_si128(first, nonAscii), zero), _mm_cmpeq_epi16(_mm_and_si128(second, nonAscii), zero))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
    uint32 twoByte = ~ascii & 0xFFFF;
    size_t shift = 0;
    while (twoByte != 0)
    {
        const size_t i = static_cast<size_t>(__builtin_ctz(twoByte));
        twoByte &= twoByte - 1;
        const uint32 unit = units[i];
        uint8* at = out + i + shift++;
        at[0] = static_cast<uint8>(0xC0 | (unit >> 6));
        at[1] = static_cast<uint8>(0x80 | (unit & 0x3F));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 2), NarrowUnits16(units + i + 1));
    }
    return 16 + shift;
}

// The 8 units at units as 24 bytes of UTF-8 when all take three bytes (CJK and most other
// scripts past U+0800); 26 bytes are written, the last two scratch. False, with nothing written,
// otherwise.
bool EncodeThreeByteUnits8(const UTF16TextChar* units, uint8* out)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_and_si128(block, _mm_set1_epi16(static_cast<short>(0xF800)));
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(top, zero),
                                       _mm_cmpeq_epi16(top, _mm_set1_epi16(static_cast<short>(0xD800))))) != 0)
        return false;
    // One sequence per 32-bit lane, lead byte lowest; then each 64-bit lane's two sequences
    // closed up to six bytes.
    const auto sequencePairs = [](__m128i widened) {
        __m128i sequences = _mm_or_si128(_mm_srli_epi32(widened, 12),
                                         _mm_and_si128(_mm_slli_epi32(widened, 2), _mm_set1_epi32(0x3F00)));
        sequences = _mm_or_si128(sequences, _mm_and_si128(_mm_slli_epi32(widened, 16), _mm_set1_epi32(0x3F0000)));
        sequences = _mm_or_si128(sequences, _mm_set1_epi32(0x8080E0));
        return _mm_or_si128(_mm_and_si128(sequences, _mm_set1_epi64x(0xFFFFFF)),
                            _mm_and_si128(_mm_srli_epi64(sequences, 8), _mm_set1_epi64x(0xFFFFFF000000)));
    };
    const __m128i first = sequencePairs(_mm_unpacklo_epi16(block, zero));
    const __m128i second = sequencePairs(_mm_unpackhi_epi16(block, zero));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), first);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 6), _mm_unpackhi_epi64(first, first));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 12), second);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 18), _mm_unpackhi_epi64(second, second));
    return true;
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

// The surrogate pairs that lead the 8 units at units (0-4 of them) as four-byte sequences, and
// their number; the 16 bytes at out are written when there is one.
size_t EncodeSurrogatePairs8(const UTF16TextChar* units, uint8* out)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i kinds = _mm_and_si128(block, _mm_set1_epi16(static_cast<short>(0xFC00)));
    const uint32 paired = static_cast<uint32>(
        _mm_movemask_epi8(_mm_cmpeq_epi32(kinds, _mm_set1_epi32(static_cast<int>(0xDC00D800u)))));
    const size_t pairs = paired == 0xFFFF ? 4 : static_cast<size_t>(__builtin_ctz(~paired)) / 4;
    if (pairs == 0)
        return 0;
    // Each 32-bit lane holds one pair, high surrogate in its low half.
    const __m128i tenBits = _mm_set1_epi32(0x3FF);
    const __m128i sixBits = _mm_set1_epi32(0x3F);
    const __m128i codePoints = _mm_add_epi32(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(block, tenBits), 10),
                                                          _mm_and_si128(_mm_srli_epi32(block, 16), tenBits)),
                                             _mm_set1_epi32(0x10000));
    const __m128i first = _mm_srli_epi32(codePoints, 18);
    const __m128i second = _mm_and_si128(_mm_srli_epi32(codePoints, 12), sixBits);
    const __m128i third = _mm_and_si128(_mm_srli_epi32(codePoints, 6), sixBits);
    const __m128i fourth = _mm_and_si128(codePoints, sixBits);
    __m128i sequences = _mm_or_si128(first, _mm_slli_epi32(second, 8));
    sequences = _mm_or_si128(sequences, _mm_slli_epi32(third, 16));
    sequences = _mm_or_si128(sequences, _mm_slli_epi32(fourth, 24));
    sequences = _mm_or_si128(sequences, _mm_set1_epi32(static_cast<int>(0x808080F0u)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), sequences);
    return pairs;
}

void WidenBytes16(const uint8* bytes, UTF16TextChar* out)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
}

// The 16 bytes at bytes when they hold only ASCII and two-byte sequences, a lead byte at the
// end taking the continuation byte after them: the bytes decoded (16 or 17), with the units
// written in units; else 0 with nothing written. As for encoding, the stretch after each
// sequence is widened whole: the 34 bytes at bytes are read and up to 33 units written.
size_t DecodeBelowU0800Bytes16(const uint8* bytes, UTF16TextChar* out, size_t& units)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // As signed bytes, continuations (80-BF) are -128 to -65 and two-byte leads (C2-DF) -62 to -33.
    const uint32 nonAscii = static_cast<uint32>(_mm_movemask_epi8(block));
    if (nonAscii == 0)
    {
        WidenBytes16(bytes, out);
        units = 16;
        return 16;
    }
    const uint32 continuations =
        static_cast<uint32>(_mm_movemask_epi8(_mm_cmplt_epi8(block, _mm_set1_epi8(-64))));
    const uint32 leads = static_cast<uint32>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8(-63)), _mm_cmplt_epi8(block, _mm_set1_epi8(-32)))));
    if ((leads | continuations) != nonAscii || continuations != ((leads << 1) & 0xFFFF))
        return 0;
    const size_t taken = 16 + (leads >> 15);
    if (taken == 17 && (bytes[16] & 0xC0) != 0x80)
        return 0;
    WidenBytes16(bytes, out);
    uint32 pending = leads;
    size_t shift = 0;
    while (pending != 0)
    {
        const size_t i = static_cast<size_t>(__builtin_ctz(pending));
        pending &= pending - 1;
        UTF16TextChar* at = out + i - shift++;
        at[0] = static_cast<UTF16TextChar>(((bytes[i] & 0x1Fu) << 6) | (bytes[i + 1] & 0x3Fu));
        WidenBytes16(bytes + i + 2, at + 1);
    }
    units = taken - shift;
    return taken;
}

// Four well-formed four-byte sequences at bytes as four surrogate pairs; false, with nothing
// written, unless all sixteen bytes are such sequences.
bool DecodeFourByteSequences16(const uint8* bytes, UTF16TextChar* out)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // Lead bytes F0-F7 and three continuation bytes in every 32-bit lane.
    const __m128i shape = _mm_and_si128(block, _mm_set1_epi32(static_cast<int>(0xC0C0C0F8u)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(shape, _mm_set1_epi32(static_cast<int>(0x808080F0u)))) != 0xFFFF)
        return false;
    const __m128i sixBits = _mm_set1_epi32(0x3F);
    __m128i codePoints = _mm_slli_epi32(_mm_and_si128(block, _mm_set1_epi32(0x07)), 18);
    codePoints =
        _mm_or_si128(codePoints, _mm_slli_epi32(_mm_and_si128(_mm_srli_epi32(block, 8), sixBits), 12));
    codePoints =
        _mm_or_si128(codePoints, _mm_slli_epi32(_mm_and_si128(_mm_srli_epi32(block, 16), sixBits), 6));
    codePoints = _mm_or_si128(codePoints, _mm_and_si128(_mm_srli_epi32(block, 24), sixBits));
    // No overlong form (below U+10000) and nothing above U+10FFFF.
    const __m128i outOfRange = _mm_or_si128(_mm_cmplt_epi32(codePoints, _mm_set1_epi32(0x10000)),
                                            _mm_cmpgt_epi32(codePoints, _mm_set1_epi32(0x10FFFF)));
    if (_mm_movemask_epi8(outOfRange) != 0)
        return false;
    const __m128i offsets = _mm_sub_epi32(codePoints, _mm_set1_epi32(0x10000));
    const __m128i high = _mm_add_epi32(_mm_srli_epi32(offsets, 10), _mm_set1_epi32(0xD800));
    const __m128i low = _mm_add_epi32(_mm_and_si128(offsets, _mm_set1_epi32(0x3FF)), _mm_set1_epi32(0xDC00));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(high, _mm_slli_epi32(low, 16)));
    return true;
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

size_t EncodeBelowU0800Units16(const UTF16TextChar*, uint8*)
{
    return 0;
}

bool EncodeThreeByteUnits8(const UTF16TextChar*, uint8*)
{
    return false;
}

size_t EncodeSurrogatePairs8(const UTF16TextChar*, uint8*)
{
    return 0;
}

size_t WidenAsciiBytes16(const uint8* bytes, UTF16TextChar* out)
{
    size_t ascii = 0;
    for (; ascii < 16 && bytes[ascii] < 0x80; ++ascii)
        out[ascii] = bytes[ascii];
    return ascii;
}

size_t DecodeBelowU0800Bytes16(const uint8*, UTF16TextChar*, size_t&)
{
    return 0;
}

bool DecodeFourByteSequences16(const uint8*, UTF16TextChar*)
{
    return false;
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
        const bool blockFits = count - in >= kBlockUnits && room >= kBlockRoom;
        // A blank between characters of other scripts is not worth a block that then fails.
        if (unit < 0x800 && count - in >= kLatinBlockUnits && room >= kLatinBlockRoom && units[in + 1] < 0x800)
        {
            const size_t bytes = EncodeBelowU0800Units16(units + in, out + written);
            if (bytes != 0)
            {
                in += 16;
                written += bytes;
                continue;
            }
        }
        if (unit < 0x80)
        {
            // A lone blank between other characters is not worth a block.
            if (blockFits && units[in + 1] < 0x80)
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
            if (blockFits && IsThreeByteUnit(units[in + 1]) && EncodeThreeByteUnits8(units + in, out + written))
            {
                in += 8;
                written += 24;
                continue;
            }
            if (room < 3)
                return 0;
            // Runs of three-byte characters (CJK and most other scripts past U+0800).
            uint32 current = unit;
            for (;;)
            {
                const uint32 sequence = (0xE0 | (current >> 12)) | ((0x80 | ((current >> 6) & 0x3F)) << 8) |
                                        ((0x80 | (current & 0x3F)) << 16);
                // One four-byte store when the byte after the sequence is written next anyway.
                if (size - written >= 4 && in + 1 < count)
                {
                    StoreLittleEndian32(out + written, sequence);
                }
                else
                {
                    out[written] = static_cast<uint8>(sequence);
                    out[written + 1] = static_cast<uint8>(sequence >> 8);
                    out[written + 2] = static_cast<uint8>(sequence >> 16);
                }
                written += 3;
                if (++in == count || size - written < 3)
                    break;
                current = units[in];
                if (current < 0x800 || IsSurrogate(current))
                    break;
            }
        }
        else if (IsHigh(unit) && in + 1 < count && IsLow(units[in + 1]))
        {
            if (room < 4)
                return 0;
            // Pairs come in runs (emoji, historic scripts): stay in this loop while they last.
            do
            {
                if (count - in >= kBlockUnits && size - written >= kBlockRoom)
                {
                    const size_t pairs = EncodeSurrogatePairs8(units + in, out + written);
                    if (pairs != 0)
                    {
                        in += 2 * pairs;
                        written += 4 * pairs;
                        continue;
                    }
                }
                const uint32 codePoint = Join(units[in], units[in + 1]);
                const uint32 sequence =
                    (0xF0u | (codePoint >> 18)) | ((0x80u | ((codePoint >> 12) & 0x3F)) << 8) |
                    ((0x80u | ((codePoint >> 6) & 0x3F)) << 16) | ((0x80u | (codePoint & 0x3F)) << 24);
                StoreLittleEndian32(out + written, sequence);
                written += 4;
                in += 2;
            } while (in + 1 < count && size - written >= 4 && IsHigh(units[in]) &&
                     IsLow(units[in + 1]));
        }
        else
        {
            // An unpaired surrogate: '?', or no result when a high surrogate ends the text.
            if (IsHigh(unit) && in + 1 == count)
                return 0;
            if (room < 1)
                return 0;
            out[written++] = kReplacementByte;
            ++in;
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

bool IsContinuation(uint8 byte)
{
    return (byte & 0xC0) == 0x80;
}

// The well-formed sequence of two to four bytes at bytes, checked directly; 0 when it is not
// one or runs past left, and the automaton then decides.
size_t DecodeWellFormed(const uint8* bytes, size_t left, uint32& codePoint)
{
    const uint32 lead = bytes[0];
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        if (left < 2 || !IsContinuation(bytes[1]))
            return 0;
        codePoint = ((lead & 0x1F) << 6) | (bytes[1] & 0x3F);
        return 2;
    }
    if ((lead & 0xF0) == 0xE0)
    {
        if (left < 3 || !IsContinuation(bytes[1]) || !IsContinuation(bytes[2]))
            return 0;
        codePoint = ((lead & 0x0F) << 12) | ((bytes[1] & 0x3Fu) << 6) | (bytes[2] & 0x3F);
        return codePoint >= 0x800 && !IsSurrogate(codePoint) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        if (left < 4 || !IsContinuation(bytes[1]) || !IsContinuation(bytes[2]) || !IsContinuation(bytes[3]))
            return 0;
        codePoint = ((lead & 0x07) << 18) | ((bytes[1] & 0x3Fu) << 12) | ((bytes[2] & 0x3Fu) << 6) |
                    (bytes[3] & 0x3F);
        return codePoint >= 0x10000 && codePoint <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

// Decodes the run of three-byte sequences at bytes[in] that start before stop into out and moves
// in past it, two sequences per eight-byte read while they last; the checks are those of
// DecodeWellFormed.
size_t DecodeThreeByteRun(const uint8* bytes, size_t length, size_t& in, size_t stop, UTF16TextChar* out)
{
    size_t written = 0;
    size_t next = in;
    while (next < stop && length - next >= 8)
    {
        const uint64 word = LoadLittleEndian64(bytes + next);
        if ((word & 0xC0C0F0C0C0F0ull) != 0x8080E08080E0ull)
            break;
        const uint32 first = static_cast<uint32>(((word & 0x0F) << 12) | ((word >> 2) & 0xFC0) | ((word >> 16) & 0x3F));
        const uint32 second =
            static_cast<uint32>(((word >> 12) & 0xF000) | ((word >> 26) & 0xFC0) | ((word >> 40) & 0x3F));
        if (!IsThreeByteUnit(first) || !IsThreeByteUnit(second))
            break;
        out[written] = static_cast<UTF16TextChar>(first);
        out[written + 1] = static_cast<UTF16TextChar>(second);
        written += 2;
        next += 6;
    }
    while (next < stop && length - next >= 3 && (bytes[next] & 0xF0) == 0xE0 && IsContinuation(bytes[next + 1]) &&
           IsContinuation(bytes[next + 2]))
    {
        const uint32 codePoint =
            ((bytes[next] & 0x0Fu) << 12) | ((bytes[next + 1] & 0x3Fu) << 6) | (bytes[next + 2] & 0x3Fu);
        if (!IsThreeByteUnit(codePoint))
            break;
        out[written++] = static_cast<UTF16TextChar>(codePoint);
        next += 3;
    }
    in = next;
    return written;
}

// The most units DecodeUtf8ToUnits writes beyond stop - in: a Latin block that starts just before
// stop writes up to 33 units.
constexpr size_t kDecodeSlackUnits = 40;

// Decodes the sequences that start from in up to stop (reading on to length to finish the last)
// into out, which has room for stop - in + kDecodeSlackUnits units, and moves in past them. A
// byte that starts no well-formed sequence stands for itself (ISO 8859-1).
size_t DecodeUtf8ToUnits(const uint8* bytes, size_t length, size_t& in, size_t stop, UTF16TextChar* out)
{
    size_t written = 0;
    while (in < stop)
    {
        const uint8 lead = bytes[in];
        // A blank between characters of other scripts is not worth a block that then fails.
        if (lead < 0xE0 && length - in >= kLatinBlockBytes && bytes[in + 1] < 0xE0)
        {
            size_t units = 0;
            const size_t taken = DecodeBelowU0800Bytes16(bytes + in, out + written, units);
            if (taken != 0)
            {
                in += taken;
                written += units;
                continue;
            }
        }
        if (lead < 0x80)
        {
            // A lone blank between other characters is not worth a block.
            if (length - in >= kBlockUnits && bytes[in + 1] < 0x80)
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
        if (lead >= 0xF0 && length - in >= 16 && DecodeFourByteSequences16(bytes + in, out + written))
        {
            in += 16;
            written += 8;
            continue;
        }
        if ((lead & 0xF0) == 0xE0)
        {
            const size_t run = DecodeThreeByteRun(bytes, length, in, stop, out + written);
            if (run != 0)
            {
                written += run;
                continue;
            }
        }
        uint32 codePoint = 0;
        size_t taken = DecodeWellFormed(bytes + in, length - in, codePoint);
        if (taken == 0)
        {
            uint32 state = Utf8Dfa::Step(Utf8Dfa::kAccept, codePoint, lead);
            size_t next = in + 1;
            while (state > Utf8Dfa::kReject && next < length)
                state = Utf8Dfa::Step(state, codePoint, bytes[next++]);
            if (state == Utf8Dfa::kAccept)
                taken = next - in;
        }
        if (taken == 0)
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
        in += taken;
    }
    return written;
}

// Appends the decoded bytes a piece at a time: growing the string by the whole length first
// would fill up to twice the text's size with zeros only to overwrite or drop them.
void AppendDecodedUtf8(std::u16string& text, const uint8* bytes, size_t length)
{
    constexpr size_t kPieceBytes = 4096;
    size_t end = text.size();
    text.reserve(end + length + kDecodeSlackUnits);
    size_t in = 0;
    while (in < length)
    {
        const size_t stop = length - in > kPieceBytes ? in + kPieceBytes : length;
        text.resize(end + (stop - in) + kDecodeSlackUnits);
        end += DecodeUtf8ToUnits(bytes, length, in, stop, &text[end]);
    }
    text.resize(end);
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
        AppendDecodedUtf8(text, bytes, length);
        return;
    }
    std::u16string decoded;
    AppendDecodedUtf8(decoded, bytes, length);
    text.insert(position, decoded);
}
