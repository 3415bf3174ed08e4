/*
 * Supplies the 16-bit side of the JSON reader: the string scan, unescaping and key conversion that
 * the shared templates select by overload, and the entry points that run those templates on UTF-16
 * text. A string takes two passes: the scan finds the closing quote, and the unescaper then writes
 * UTF-8 from the same range only if a backslash was seen. Failure is a null pointer, or -1 from
 * the unescaper.
 */
#include "foundation/CountedBlock.h"
#include "foundation/JsonEntryStorage.h"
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

// Without a digit this returns text itself and stores 0; too large a number saturates at
// UINT64_MAX.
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
            // Only the length of an escape is checked here; stepping over it whole keeps an
            // escaped quote from ending the string.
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
        // Surrogates written directly must form a pair, while escaped ones are plain ASCII units
        // at this point and pass.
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
            // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[1] - 0xDC00u);
            text += 2;
        }
        else
            ++text;
        written = WriteCodePoint(written, code);
    }
    return written - out;
}

std::string_view JsonRead::KeyBytes(const Unit* body, const Unit* bodyEnd, char* buffer)
{
    // ParseObjectText rejects keys with escapes, so converting the units directly is enough. The
    // view points into the caller's buffer and lasts no longer than it.
    const size_t length = ConvertFromUtf16(buffer, kJsonKeyFieldSize, kTextEncodingUtf8, body,
                                           static_cast<size_t>(bodyEnd - body));
    return {buffer, length};
}

const Unit* JsonValue::ParseValueUtf16(const Unit* text, const Unit* end, uint32 depth)
{
    // Nested values recurse through the templates, not these entry points, so one arena object
    // spans the whole call.
    JsonParseArena arena;
    return ParseValueText(text, end, depth);
}

const Unit* JsonValue::ParseArrayUtf16(const Unit* text, const Unit* end, uint32 depth)
{
    JsonParseArena arena;
    return ParseArrayText(text, end, depth);
}

const Unit* JsonValue::ParseObjectUtf16(const Unit* text, const Unit* end, uint32 depth)
{
    JsonParseArena arena;
    return ParseObjectText(text, end, depth);
}

const Unit* JsonValue::ParseStringUtf16(const Unit* text, const Unit* end)
{
    return ParseStringText(text, end);
}

const Unit* JsonValue::ParseNumberUtf16(const Unit* text, const Unit* end)
{
    // ParseNumber reads the first unit before any end check, so empty input must stop here.
    return text != end ? ParseNumber(*this, text, end) : nullptr;
}

bool JsonValue::ParseUtf16(const Unit* units, size_t count)
{
    JsonParseArena arena;
    // After a failure the value may still hold the elements or members read before the error.
    return units && ParseValueText(units, units + count, 0) != nullptr;
}
