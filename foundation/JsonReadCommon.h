#pragma once
// The JSON reader, written once over 8-bit (UTF-8) and 16-bit (UTF-16) units: the grammar,
// numbers, literals and escapes. What differs between the two (the string scan, the key's
// bytes, the unescaping) is a pair of overloads each reader file defines. Internal to the
// JSON files.
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/CountedBlock.h"
#include "foundation/JsonText.h"
#include "foundation/JsonValue.h"

namespace JsonRead
{
template <typename Unit> inline uint32 UnitValue(Unit unit)
{
    return static_cast<std::make_unsigned_t<Unit>>(unit);
}

// Every unit up to 0x20 counts as whitespace.
template <typename Unit> inline const Unit* SkipWhitespace(const Unit* text, const Unit* end)
{
    while (text != end && UnitValue(*text) <= 0x20)
        ++text;
    return text;
}

template <typename Unit> const Unit* MatchLiteral(JsonValue& value, const Unit* text, const Unit* end)
{
    const char* literal;
    size_t length;
    switch (UnitValue(*text))
    {
    case 't':
        literal = "true";
        length = 4;
        break;
    case 'f':
        literal = "false";
        length = 5;
        break;
    case 'n':
        literal = "null";
        length = 4;
        break;
    default:
        return nullptr;
    }
    if (static_cast<size_t>(end - text) < length)
        return nullptr;
    for (size_t i = 0; i < length; ++i)
    {
        if (UnitValue(text[i]) != static_cast<uint32>(literal[i]))
            return nullptr;
    }
    if (literal[0] == 'n')
        value.SetKind(kJsonNull);
    else
        value.SetBool(literal[0] == 't');
    return text + length;
}

template <typename Unit> const Unit* ParseDigits(const Unit* text, const Unit* end, uint64* value)
{
    constexpr uint64 kSaturatedFrom = 1844674407370955161ull;
    uint64 result = 0;
    for (; text != end; ++text)
    {
        const uint32 digit = UnitValue(*text) - '0';
        if (digit > 9)
            break;
        // From the threshold on the result stays all bits set; below it value * 10 + digit
        // cannot reach the maximum.
        result = result >= kSaturatedFrom ? UINT64_MAX : result * 10 + digit;
    }
    *value = result;
    return text;
}

// Copies the mantissa of a validated number (ASCII only) to 8-bit text for the conversion.
template <typename Unit> double ConvertMantissa(const Unit* mantissa, const Unit* mantissaEnd, int32 exponent)
{
    const size_t length = static_cast<size_t>(mantissaEnd - mantissa);
    if constexpr (std::is_same_v<Unit, char>)
    {
        return ConvertJsonDecimal(mantissa, length, exponent);
    }
    else
    {
        char shortText[64];
        std::string longText;
        char* text = shortText;
        if (length > sizeof(shortText))
        {
            longText.resize(length);
            text = &longText[0];
        }
        for (size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>(mantissa[i]);
        return ConvertJsonDecimal(text, length, exponent);
    }
}

template <typename Unit> const Unit* ParseNumber(JsonValue& value, const Unit* text, const Unit* end)
{
    const Unit* const start = text;
    const bool negative = UnitValue(*text) == '-';
    if (negative && ++text == end)
        return nullptr;
    uint64 magnitude = 0;
    if (UnitValue(*text) == '0')
        ++text; // a leading zero takes no further integer digits
    else
    {
        const Unit* digitsEnd = ParseDigits(text, end, &magnitude);
        if (digitsEnd == text)
            return nullptr;
        text = digitsEnd;
    }
    const uint32 next = text != end ? UnitValue(*text) : 0;
    if (next != '.' && next != 'e' && next != 'E')
    {
        if (magnitude <= static_cast<uint64>(INT64_MAX))
            value.SetInt64(negative ? -static_cast<int64>(magnitude) : static_cast<int64>(magnitude));
        else if (negative)
            value.SetInt64(INT64_MIN);
        else
            value.SetUInt64(magnitude);
        return text;
    }
    uint64 ignored = 0;
    if (next == '.')
    {
        const Unit* fraction = text + 1;
        text = ParseDigits(fraction, end, &ignored);
        if (text == fraction)
            return nullptr;
    }
    const Unit* const mantissaEnd = text;
    int32 exponent = 0;
    if (text != end && (UnitValue(*text) == 'e' || UnitValue(*text) == 'E'))
    {
        if (++text == end)
            return nullptr;
        const bool negativeExponent = UnitValue(*text) == '-';
        if (negativeExponent || UnitValue(*text) == '+')
            ++text;
        uint64 digits = 0;
        const Unit* digitsEnd = ParseDigits(text, end, &digits);
        if (digitsEnd == text)
            return nullptr;
        text = digitsEnd;
        int32 signedExponent = static_cast<int32>(digits < 32767 ? digits : 32767);
        if (negativeExponent)
            signedExponent = -signedExponent;
        // At the ends of the range the exponent is held in, so that 1.5e400 reads as 1.5e308.
        exponent = signedExponent < -307 ? -307 : signedExponent > 308 ? 308 : signedExponent;
    }
    value.SetDouble(ConvertMantissa(start, mantissaEnd, exponent));
    return text;
}

inline bool IsHighSurrogate(uint32 unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(uint32 unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// For each 8-bit character: its value as a hexadecimal digit (0xFF when it is none), and
// what it stands for after a backslash (0 when it is no single-character escape).
struct EscapeTables
{
    uint8 hexDigit[256];
    uint8 simpleEscape[256];
    constexpr EscapeTables() : hexDigit(), simpleEscape()
    {
        for (int c = 0; c < 256; ++c)
            hexDigit[c] = 0xFF;
        for (int c = 0; c < 10; ++c)
            hexDigit['0' + c] = static_cast<uint8>(c);
        for (int c = 0; c < 6; ++c)
        {
            hexDigit['a' + c] = static_cast<uint8>(10 + c);
            hexDigit['A' + c] = static_cast<uint8>(10 + c);
        }
        simpleEscape[0x22] = 0x22;
        simpleEscape[0x2F] = 0x2F;
        simpleEscape[0x5C] = 0x5C;
        simpleEscape[0x62] = 0x08;
        simpleEscape[0x66] = 0x0C;
        simpleEscape[0x6E] = 0x0A;
        simpleEscape[0x72] = 0x0D;
        simpleEscape[0x74] = 0x09;
    }
};
constexpr EscapeTables kEscapeTables;

// Four hexadecimal digits; U+FFFF when any of them is not one.
template <typename Unit> uint32 ReadHex4(const Unit* text)
{
    uint32 code = 0;
    uint32 invalid = 0;
    for (int i = 0; i < 4; ++i)
    {
        const uint32 c = UnitValue(text[i]);
        const uint32 digit = c < 0x100 ? kEscapeTables.hexDigit[c] : 0xFF;
        invalid |= digit & 0x10;
        code = code << 4 | (digit & 0xF);
    }
    return invalid ? 0xFFFF : code;
}

// The single-character escapes; 0 for any other character.
inline uint8 SimpleEscape(uint32 c)
{
    return c < 0x100 ? kEscapeTables.simpleEscape[c] : 0;
}

// A \u escape at text (the backslash), with its low half when it is a high surrogate followed
// by one. A second escape that does not complete a pair is left to be read on its own.
template <typename Unit> uint32 ReadUnicodeEscape(const Unit*& text, const Unit* end)
{
    uint32 code = ReadHex4(text + 2);
    text += 6;
    if (IsHighSurrogate(code) && end - text >= 6 && UnitValue(text[0]) == '\\' && UnitValue(text[1]) == 'u')
    {
        const uint32 low = ReadHex4(text + 2);
        if (IsLowSurrogate(low))
        {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            text += 6;
        }
    }
    return code;
}

// ---- what each unit type provides

// From after a string's opening quote: the closing quote, or null. Sets escaped when the
// string holds a backslash.
const char* ScanString(const char* body, const char* end, bool* escaped);
inline const UTF16TextChar* ScanString(const UTF16TextChar* body, const UTF16TextChar* end, bool* escaped)
{
    return ScanJsonStringUtf16(body, end, escaped);
}

// A key's UTF-8 bytes: the text itself, or its conversion into the buffer (the empty key
// when that does not fit).
inline std::string_view KeyBytes(const char* body, const char* bodyEnd, char*)
{
    return {body, static_cast<size_t>(bodyEnd - body)};
}
std::string_view KeyBytes(const UTF16TextChar* body, const UTF16TextChar* bodyEnd, char* buffer);

inline int64 Unescape(uint8* out, const char* body, const char* bodyEnd)
{
    return UnescapeJsonStringUtf8(out, body, bodyEnd);
}
inline int64 Unescape(uint8* out, const UTF16TextChar* body, const UTF16TextChar* bodyEnd)
{
    return UnescapeJsonStringUtf16(out, body, bodyEnd);
}
// UTF-8 bytes that unescaped text takes at most per unit of its literal.
template <typename Unit> constexpr uint64 kUnescapedBytesPerUnit = sizeof(Unit) == 1 ? 1 : 3;
} // namespace JsonRead

// ---- the reader

template <typename Unit> const Unit* JsonValue::ParseValueText(const Unit* text, const Unit* end, uint32 depth)
{
    using namespace JsonRead;
    text = SkipWhitespace(text, end);
    if (text == end)
        return nullptr;
    switch (UnitValue(*text))
    {
    case '"':
        text = ParseStringText(text, end);
        break;
    case '[':
        text = ParseArrayText(text, end, depth);
        break;
    case '{':
        text = ParseObjectText(text, end, depth);
        break;
    case 't':
    case 'f':
    case 'n':
        text = MatchLiteral(*this, text, end);
        break;
    default:
        text = ParseNumber(*this, text, end);
        break;
    }
    return text ? SkipWhitespace(text, end) : nullptr;
}

template <typename Unit> const Unit* JsonValue::ParseArrayText(const Unit* text, const Unit* end, uint32 depth)
{
    using namespace JsonRead;
    if (depth >= kJsonMaxDepth)
        return nullptr;
    SetKind(kJsonArray);
    text = SkipWhitespace(text + 1, end);
    if (text == end)
        return nullptr;
    if (UnitValue(*text) == ']')
        return text + 1;
    for (size_t index = 0;; ++index)
    {
        text = GetOrAppendElement(index).ParseValueText(text, end, depth + 1);
        if (!text || text == end)
            return nullptr;
        if (UnitValue(*text) == ']')
            return text + 1;
        if (UnitValue(*text) != ',')
            return nullptr;
        ++text;
    }
}

template <typename Unit> const Unit* JsonValue::ParseObjectText(const Unit* text, const Unit* end, uint32 depth)
{
    using namespace JsonRead;
    if (depth >= kJsonMaxDepth)
        return nullptr;
    SetKind(kJsonObject);
    text = SkipWhitespace(text + 1, end);
    if (text == end)
        return nullptr;
    if (UnitValue(*text) == '}')
        return text + 1;
    if (UnitValue(*text) != '"')
        return nullptr;
    for (;;)
    {
        bool escaped = false;
        const Unit* keyEnd = ScanString(text + 1, end, &escaped);
        if (!keyEnd || escaped)
            return nullptr;
        char buffer[kJsonKeyFieldSize];
        const std::string_view key = KeyBytes(text + 1, keyEnd, buffer);
        text = SkipWhitespace(keyEnd + 1, end);
        if (text == end || UnitValue(*text) != ':')
            return nullptr;
        text = GetOrAddMember(key).ParseValueText(text + 1, end, depth + 1);
        if (!text || text == end)
            return nullptr;
        if (UnitValue(*text) == '}')
            return text + 1;
        if (UnitValue(*text) != ',')
            return nullptr;
        text = SkipWhitespace(text + 1, end);
        if (text == end || UnitValue(*text) != '"')
            return nullptr;
    }
}

template <typename Unit> const Unit* JsonValue::ParseStringText(const Unit* text, const Unit* end)
{
    using namespace JsonRead;
    bool escaped = false;
    const Unit* body = text + 1;
    const Unit* closing = ScanString(body, end, &escaped);
    if (!closing)
        return nullptr;
    if (!escaped)
    {
        // Parsed text is never the value's own storage: no copy needs to come first.
        Destroy();
        StoreText(body, static_cast<size_t>(closing - body));
        return HoldsOwnedBlock() && !fBlock ? nullptr : closing + 1;
    }
    // The unescaped text is never longer than the literal (in UTF-8, three bytes a unit).
    CountedBlock* block =
        NewCountedBlock(kUnescapedBytesPerUnit<Unit> * static_cast<uint64>(closing - text + 1), nullptr);
    if (!block)
        return nullptr;
    const int64 length = Unescape(block->Bytes(), body, closing);
    if (length < 0)
    {
        FreeCountedBlock(block);
        return nullptr;
    }
    block->length = static_cast<uint32>(length);
    block->Bytes()[length] = 0;
    AdoptStringBlock(block);
    return closing + 1;
}
