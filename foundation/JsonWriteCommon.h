#pragma once
// The escape scanner both JSON writers use: which bytes of a string need an escape, where
// the next one is, and how it is written. Internal to the JSON writer files.
#include <cstddef>

#include "HostTypes.h"
#include "foundation/SimdPolicy.h"

namespace JsonWrite
{
// For each byte, the character after the backslash of its escape, 'u' for \u00XX, or 0 when
// the byte is written as it is ('/' and bytes from 0x7F up included).
struct EscapeTable
{
    char escapes[256];
    constexpr EscapeTable() : escapes()
    {
        for (int c = 0; c < 0x20; ++c)
            escapes[c] = 'u';
        escapes[0x08] = 'b';
        escapes[0x09] = 't';
        escapes[0x0A] = 'n';
        escapes[0x0C] = 'f';
        escapes[0x0D] = 'r';
        escapes[0x22] = '"';
        escapes[0x5C] = '\\';
    }
};
constexpr EscapeTable kEscapes;
constexpr size_t kMaxEscapeLength = 6;

inline bool NeedsEscape(uint8 c)
{
    return kEscapes.escapes[c] != 0;
}

// The escape of a byte that needs one (at most six bytes); returns the position after it.
inline char* WriteEscape(char* out, uint8 c)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    const char escape = kEscapes.escapes[c];
    *out++ = '\\';
    if (escape != 'u')
    {
        *out++ = escape;
        return out;
    }
    out[0] = 'u';
    out[1] = '0';
    out[2] = '0';
    out[3] = kHexDigits[c >> 4];
    out[4] = kHexDigits[c & 0xF];
    return out + 5;
}

#if VELTRO_SIMD_SSE2
// The bytes of a chunk that need an escape: the quote, the backslash and controls.
inline unsigned EscapeMask(__m128i chunk)
{
    const __m128i quote = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"'));
    const __m128i backslash = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\'));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(0x1F)), chunk);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quote, backslash), control)));
}
#endif

// The first byte from bytes on that needs an escape; end when there is none. With kCopy the
// bytes before it are copied to out, which moves past them; out has room for them all.
template <bool kCopy> inline const uint8* ScanForEscape(const uint8* bytes, const uint8* end, char*& out)
{
#if VELTRO_SIMD_SSE2
    // A chunk is stored whole before it is looked at: the output never runs ahead of the text.
    for (; end - bytes >= 16; bytes += 16)
    {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        if (kCopy)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        const unsigned mask = EscapeMask(chunk);
        if (mask)
        {
            const unsigned skip = static_cast<unsigned>(__builtin_ctz(mask));
            if (kCopy)
                out += skip;
            return bytes + skip;
        }
        if (kCopy)
            out += 16;
    }
#endif
    for (; bytes != end && !NeedsEscape(*bytes); ++bytes)
    {
        if (kCopy)
            *out++ = static_cast<char>(*bytes);
    }
    return bytes;
}

inline const uint8* FindEscape(const uint8* bytes, const uint8* end)
{
    char* unused = nullptr;
    return ScanForEscape<false>(bytes, end, unused);
}

// Whether a text of fewer than 32 bytes, at the start of 32 readable bytes (a key field, an
// inline string, a block), holds a byte that needs an escape.
inline bool ShortFieldNeedsEscape(const char* field, size_t length)
{
#if VELTRO_SIMD_SSE2
    const unsigned low = EscapeMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(field)));
    const unsigned high = EscapeMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(field + 16)));
    return ((low | high << 16) & ((1u << length) - 1)) != 0;
#else
    const uint8* bytes = reinterpret_cast<const uint8*>(field);
    return FindEscape(bytes, bytes + length) != bytes + length;
#endif
}

// Writes a string's body: the runs without escapes copied whole, the escapes between them.
// room(out, count) gives room for count more bytes at out and returns where to write (the
// output may move).
template <typename Room> char* WriteEscapedBody(char* out, const uint8* bytes, const uint8* end, Room room)
{
    for (;;)
    {
        out = room(out, static_cast<size_t>(end - bytes) + kMaxEscapeLength);
        const uint8* stop = ScanForEscape<true>(bytes, end, out);
        if (stop == end)
            return out;
        out = WriteEscape(out, *stop);
        bytes = stop + 1;
    }
}
} // namespace JsonWrite
