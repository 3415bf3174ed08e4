#include "foundation/CountedBlock.h"
#include "foundation/JsonEntryStorage.h"
#include "foundation/JsonReadCommon.h"
#include "foundation/SimdPolicy.h"
#include "foundation/TextEncoding.h"

using namespace JsonRead;

namespace
{
// Bytes that stop the string scan: the quote, the backslash, controls, and the bytes that
// never occur in UTF-8 (0xC0, 0xC1, 0xF5-0xFF).
struct StringStopTable
{
    bool stops[256];
    constexpr StringStopTable() : stops()
    {
        for (int c = 0; c < 0x20; ++c)
            stops[c] = true;
        stops[0x22] = true;
        stops[0x5C] = true;
        stops[0xC0] = true;
        stops[0xC1] = true;
        for (int c = 0xF5; c < 0x100; ++c)
            stops[c] = true;
    }
};
constexpr StringStopTable kStringStops;

#if VELTRO_SIMD_SSE2
// The quotes of a chunk, and the other bytes that stop the scan.
inline void StopMasks(__m128i chunk, unsigned* quotes, unsigned* others)
{
    const __m128i backslash = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\'));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(0x1F)), chunk);
    *quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"'))));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(backslash, control)));
    // Bytes from 0x80 up are rare in most text; the ones that never occur in UTF-8 are
    // looked for only when there are any.
    if (_mm_movemask_epi8(chunk))
    {
        const __m128i overlongLead =
            _mm_cmpeq_epi8(_mm_and_si128(chunk, _mm_set1_epi8(static_cast<char>(0xFE))),
                           _mm_set1_epi8(static_cast<char>(0xC0)));
        const __m128i high =
            _mm_cmpeq_epi8(_mm_max_epu8(chunk, _mm_set1_epi8(static_cast<char>(0xF5))), chunk);
        mask |= static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(overlongLead, high)));
    }
    *others = mask;
}
#endif
} // namespace

// A backslash steps over the character after it, or over 'u' and four more, which must lie
// inside the text.
const char* JsonRead::ScanString(const char* text, const char* end, bool* escaped)
{
    bool sawEscape = false;
    for (;;)
    {
#if VELTRO_SIMD_SSE2
        while (end - text >= 16)
        {
            // Every stop in the chunk is handled before the next load; the characters that
            // escapes step over are dropped from the mask.
            unsigned quotes, others;
            StopMasks(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)), &quotes, &others);
            unsigned mask = quotes | others;
            const char* next = text + 16;
            while (mask)
            {
                const unsigned lowest = mask & (0u - mask);
                const char* stop = text + __builtin_ctz(mask);
                if (lowest & quotes)
                {
                    *escaped = sawEscape;
                    return stop;
                }
                if (*stop != '\\' || end - stop < 2)
                    return nullptr;
                sawEscape = true;
                const ptrdiff_t step = stop[1] == 'u' ? 6 : 2;
                if (end - stop < step)
                    return nullptr;
                next = stop + step;
                if (next >= text + 16)
                    break;
                mask &= ~0u << (next - text);
            }
            text = next > text + 16 ? next : text + 16;
        }
#endif
        while (text != end && !kStringStops.stops[static_cast<uint8>(*text)])
            ++text;
        if (text == end)
            return nullptr;
        if (*text == '"')
        {
            *escaped = sawEscape;
            return text;
        }
        if (*text != '\\' || end - text < 2)
            return nullptr;
        sawEscape = true;
        if (text[1] == 'u')
        {
            if (end - text < 6)
                return nullptr;
            text += 6;
        }
        else
            text += 2;
    }
}

const char* MatchJsonLiteralUtf8(JsonValue& value, const char* text, const char* end)
{
    return text != end ? MatchLiteral(value, text, end) : nullptr;
}

const char* ParseJsonDigitsUtf8(const char* text, const char* end, uint64* value)
{
    return ParseDigits(text, end, value);
}

int64 UnescapeJsonStringUtf8(uint8* out, const char* body, const char* bodyEnd)
{
    uint8* written = out;
    const char* text = body;
    for (;;)
    {
#if VELTRO_SIMD_SSE2
        // Copy up to the next backslash; the output never runs ahead of the input, so a
        // whole chunk may be stored before it is looked at.
        while (bodyEnd - text >= 16)
        {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(written), chunk);
            const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\')));
            if (mask)
            {
                const int skip = __builtin_ctz(static_cast<unsigned>(mask));
                text += skip;
                written += skip;
                goto escape;
            }
            text += 16;
            written += 16;
        }
#endif
        while (text != bodyEnd && *text != '\\')
            *written++ = static_cast<uint8>(*text++);
        if (text == bodyEnd)
            return written - out;
#if VELTRO_SIMD_SSE2
    escape:
#endif
        if (bodyEnd - text < 2)
            return -1;
        if (text[1] == 'u')
        {
            if (bodyEnd - text < 6)
                return -1;
            const uint32 code = ReadUnicodeEscape(text, bodyEnd);
            const int32 length = EncodeUtf8(written, 4, code);
            if (length > 0)
                written += length;
            else
                *written++ = '?';
            continue;
        }
        const uint8 decoded = SimpleEscape(static_cast<uint8>(text[1]));
        if (!decoded)
            return -1;
        *written++ = decoded;
        text += 2;
    }
}

const char* JsonValue::ParseValueUtf8(const char* text, const char* end, uint32 depth)
{
    JsonParseArena arena;
    return ParseValueText(text, end, depth);
}

const char* JsonValue::ParseArrayUtf8(const char* text, const char* end, uint32 depth)
{
    JsonParseArena arena;
    return ParseArrayText(text, end, depth);
}

const char* JsonValue::ParseObjectUtf8(const char* text, const char* end, uint32 depth)
{
    JsonParseArena arena;
    return ParseObjectText(text, end, depth);
}

const char* JsonValue::ParseStringUtf8(const char* text, const char* end)
{
    return ParseStringText(text, end);
}

const char* JsonValue::ParseNumberUtf8(const char* text, const char* end)
{
    return text != end ? ParseNumber(*this, text, end) : nullptr;
}

bool JsonValue::ParseUtf8(std::string_view text)
{
    const char* begin = text.data();
    JsonParseArena arena;
    return begin && ParseValueText(begin, begin + text.size(), 0) != nullptr;
}
