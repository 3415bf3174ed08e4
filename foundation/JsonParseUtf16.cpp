#include "foundation/CountedBlock.h"
#include "foundation/JsonReadCommon.h"
#include "foundation/TextEncoding.h"

using namespace JsonRead;

namespace
{
typedef UTF16TextChar Unit;

// Noncharacters become U+FFFD in unescaped text.
bool IsNoncharacter(uint32 code)
{
    return code >= 0xFDD0 && (code <= 0xFDEF || (code & 0xFFFE) == 0xFFFE);
}

uint8* WriteCodePoint(uint8* out, uint32 code)
{
    if (code < 0x80)
    {
        *out++ = static_cast<uint8>(code);
        return out;
    }
    if (IsNoncharacter(code))
        code = 0xFFFD;
    const int32 length = EncodeUtf8(out, 4, code);
    if (length > 0)
        return out + length;
    *out++ = '?';
    return out;
}
} // namespace

const Unit* MatchJsonLiteralUtf16(JsonValue& value, const Unit* text, const Unit* end)
{
    return text != end ? MatchLiteral(value, text, end) : nullptr;
}

const Unit* ParseJsonDigitsUtf16(const Unit* text, const Unit* end, uint64* value)
{
    return ParseDigits(text, end, value);
}

const Unit* ScanJsonStringUtf16(const Unit* text, const Unit* end, bool* escaped)
{
    bool sawEscape = false;
    while (text != end)
    {
        const uint32 unit = *text;
        if (unit == '"')
        {
            *escaped = sawEscape;
            return text;
        }
        if (unit < 0x20)
            return nullptr;
        if (unit == '\\')
        {
            sawEscape = true;
            if (end - text < 2)
                return nullptr;
            if (text[1] == 'u')
            {
                if (end - text < 6)
                    return nullptr;
                text += 6;
            }
            else
                text += 2;
            continue;
        }
        if (IsHighSurrogate(unit))
        {
            if (end - text < 2 || !IsLowSurrogate(text[1]))
                return nullptr;
            text += 2;
            continue;
        }
        if (IsLowSurrogate(unit))
            return nullptr;
        ++text;
    }
    return nullptr;
}

int64 UnescapeJsonStringUtf16(uint8* out, const Unit* body, const Unit* bodyEnd)
{
    uint8* written = out;
    const Unit* text = body;
    while (text != bodyEnd)
    {
        uint32 code = *text;
        if (code == '\\')
        {
            if (bodyEnd - text < 2)
                return -1;
            if (text[1] == 'u')
            {
                if (bodyEnd - text < 6)
                    return -1;
                code = ReadUnicodeEscape(text, bodyEnd);
            }
            else
            {
                const uint8 decoded = SimpleEscape(text[1]);
                if (!decoded)
                    return -1;
                code = decoded;
                text += 2;
            }
        }
        else if (IsHighSurrogate(code) && bodyEnd - text >= 2 && IsLowSurrogate(text[1]))
        {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[1] - 0xDC00u);
            text += 2;
        }
        else
            ++text;
        written = WriteCodePoint(written, code);
    }
    return written - out;
}

const Unit* JsonValue::ParseValueUtf16(const Unit* text, const Unit* end, uint32 depth)
{
    text = SkipWhitespace(text, end);
    if (text == end)
        return nullptr;
    switch (*text)
    {
    case '"':
        text = ParseStringUtf16(text, end);
        break;
    case '[':
        text = ParseArrayUtf16(text, end, depth);
        break;
    case '{':
        text = ParseObjectUtf16(text, end, depth);
        break;
    case 't':
    case 'f':
    case 'n':
        text = MatchJsonLiteralUtf16(*this, text, end);
        break;
    default:
        text = ParseNumberUtf16(text, end);
        break;
    }
    return text ? SkipWhitespace(text, end) : nullptr;
}

const Unit* JsonValue::ParseArrayUtf16(const Unit* text, const Unit* end, uint32 depth)
{
    if (depth >= kJsonMaxDepth)
        return nullptr;
    SetKind(kJsonArray);
    text = SkipWhitespace(text + 1, end);
    if (text == end)
        return nullptr;
    if (*text == ']')
        return text + 1;
    for (size_t index = 0;; ++index)
    {
        text = GetOrAppendElement(index).ParseValueUtf16(text, end, depth + 1);
        if (!text || text == end)
            return nullptr;
        if (*text == ']')
            return text + 1;
        if (*text != ',')
            return nullptr;
        ++text;
    }
}

const Unit* JsonValue::ParseObjectUtf16(const Unit* text, const Unit* end, uint32 depth)
{
    if (depth >= kJsonMaxDepth)
        return nullptr;
    SetKind(kJsonObject);
    text = SkipWhitespace(text + 1, end);
    if (text == end)
        return nullptr;
    if (*text == '}')
        return text + 1;
    if (*text != '"')
        return nullptr;
    for (;;)
    {
        bool escaped = false;
        const Unit* keyEnd = ScanJsonStringUtf16(text + 1, end, &escaped);
        if (!keyEnd || escaped)
            return nullptr;
        // A key whose UTF-8 form does not fit the buffer becomes the empty key.
        char key[32];
        const size_t keyLength = ConvertFromUtf16(key, sizeof(key), kTextEncodingUtf8, text + 1,
                                                  static_cast<size_t>(keyEnd - text - 1));
        text = SkipWhitespace(keyEnd + 1, end);
        if (text == end || *text != ':')
            return nullptr;
        text = GetOrAddMember(std::string_view(key, keyLength)).ParseValueUtf16(text + 1, end, depth + 1);
        if (!text || text == end)
            return nullptr;
        if (*text == '}')
            return text + 1;
        if (*text != ',')
            return nullptr;
        text = SkipWhitespace(text + 1, end);
        if (text == end || *text != '"')
            return nullptr;
    }
}

const Unit* JsonValue::ParseStringUtf16(const Unit* text, const Unit* end)
{
    bool escaped = false;
    const Unit* body = text + 1;
    const Unit* closing = ScanJsonStringUtf16(body, end, &escaped);
    if (!closing)
        return nullptr;
    if (!escaped)
    {
        // Parsed text is never the value's own storage: no copy needs to come first.
        Destroy();
        StoreStringUtf16(body, static_cast<size_t>(closing - body));
        return HoldsOwnedBlock() && !fBlock ? nullptr : closing + 1;
    }
    CountedBlock* block = NewCountedBlock(3 * static_cast<uint64>(closing - text + 1), nullptr);
    if (!block)
        return nullptr;
    const int64 length = UnescapeJsonStringUtf16(block->Bytes(), body, closing);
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

const Unit* JsonValue::ParseNumberUtf16(const Unit* text, const Unit* end)
{
    return text != end ? ParseNumber(*this, text, end) : nullptr;
}

bool JsonValue::ParseUtf16(const Unit* units, size_t count)
{
    return units && ParseValueUtf16(units, units + count) != nullptr;
}
