/*
 * Escapes text for XML markup and reads the number at the end of a name. Both parsers share one
 * loop that runs backwards and stops at the first byte that is not a digit of the base.
 */
#include "workflows/ICMLTextHelpers.h"

namespace
{
// -1 for a byte that is not a digit of the base.
int32 DigitValue(uint8 c, uint32 base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// For "u1a3" in base 16 the sum is 3 + 10 * 16 + 1 * 256 = 419, and 'u' ends the loop.
uint32 ParseSuffix(XmlByteSpan text, uint32 base)
{
    uint32 value = 0;
    uint32 weight = 1;
    for (uint64 i = text.length; i > 0; --i)
    {
        const int32 digit = DigitValue(static_cast<uint8>(text.bytes[i - 1]), base);
        if (digit < 0)
            break;
        value += static_cast<uint32>(digit) * weight;
        // In base 16 the weight wraps to 0 after eight digits, so digits further left add nothing.
        weight *= base;
    }
    return value;
}
} // namespace

void EscapeXMLText(std::string& text, int32 mode)
{
    size_t end = text.size();
    // The cast keeps UTF-8 bytes from 0x80 up from counting as negative, and so as control bytes,
    // where char is signed.
    while (end > 0 && static_cast<uint8>(text[end - 1]) < 0x20)
        --end;
    std::string escaped;
    escaped.reserve(end + end / 8);
    for (size_t i = 0; i < end; ++i)
    {
        const char c = text[i];
        if (static_cast<uint8>(c) < 0x20)
            escaped += ' ';
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '&')
            escaped += "&amp;";
        else if (mode != kEscapeAttributeValue)
            escaped += c;
        else if (c == '"')
            escaped += "&quot;";
        else if (c == '%')
            escaped += "%25";
        else if (c == '\'')
            escaped += "&apos;";
        else if (c == ':')
            escaped += "\\%3a";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    text.swap(escaped);
}

uint32 ParseHexSuffix(XmlByteSpan text)
{
    return ParseSuffix(text, 16);
}

uint32 ParseDecimalSuffix(XmlByteSpan text)
{
    return ParseSuffix(text, 10);
}
