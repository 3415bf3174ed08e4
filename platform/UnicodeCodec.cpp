/*
 * Decodes and encodes single code points by bit arithmetic, without state. The decoders return how
 * many bytes or units they used, which callers add to their position, and 0 for empty or
 * ill-formed input, leaving the code point untouched. The append functions do the reverse and do
 * not check their argument.
 */
#include "platform/UnicodeCodec.h"

namespace Platform
{
namespace
{
bool IsSurrogate(uint32_t value)
{
    return value >= 0xD800 && value <= 0xDFFF;
}
} // namespace

size_t DecodeUtf8Sequence(const unsigned char* bytes, size_t length, uint32_t& codePoint)
{
    if (length == 0)
        return 0;
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    uint32_t value = 0;
    size_t extra = 0;
    uint32_t minimum = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values past
    // U+10FFFF, so both fall through to the refusal.
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        value = lead & 0x1F;
        extra = 1;
        minimum = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        value = lead & 0x0F;
        extra = 2;
        minimum = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        value = lead & 0x07;
        extra = 3;
        minimum = 0x10000;
    }
    else
    {
        return 0;
    }
    // The sequence needs extra + 1 bytes; checking first keeps the loop inside the input.
    if (length <= extra)
        return 0;
    for (size_t k = 1; k <= extra; ++k)
    {
        if ((bytes[k] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (bytes[k] & 0x3F);
    }
    // The lead alone does not settle validity: E0 80 80 gives 0, below the minimum 0x800; ED A0 80
    // gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (value < minimum || value > 0x10FFFF || IsSurrogate(value))
        return 0;
    codePoint = value;
    return extra + 1;
}

size_t DecodeUtf16Sequence(const char16_t* units, size_t length, uint32_t& codePoint)
{
    if (length == 0)
        return 0;
    const uint32_t first = units[0];
    if (!IsSurrogate(first))
    {
        codePoint = first;
        return 1;
    }
    // A first unit above 0xDBFF is a low surrogate, which cannot start a pair.
    if (first > 0xDBFF || length < 2 || units[1] < 0xDC00 || units[1] > 0xDFFF)
        return 0;
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    codePoint = 0x10000 + ((first - 0xD800) << 10) + (static_cast<uint32_t>(units[1]) - 0xDC00);
    return 2;
}

void AppendUtf8(uint32_t codePoint, std::string& out)
{
    if (codePoint < 0x80)
    {
        out += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        // U+20AC becomes E2 82 AC: the top four bits go into the lead, then six bits into each
        // continuation byte.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void AppendUtf16(uint32_t codePoint, std::u16string& out)
{
    if (codePoint < 0x10000)
    {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    // Taking off 0x10000 leaves 20 bits, ten for each half: U+1F600 leaves 0xF600, which gives
    // D83D and DE00.
    out += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
}
} // namespace Platform
