/*
 * Turns a JSON value into compact text at the end of a Unicode string, with no spaces or line
 * breaks between tokens. The value's kind picks the writer, and arrays and objects recurse, so
 * everything is appended in stored order to the one output. Strings are cut at bytes needing an
 * escape: the runs between are decoded from UTF-8, while escapes and numbers are formed as ASCII
 * and widened.
 */
#include "UnicodeSavvyString.h"
#include "foundation/JsonText.h"
#include "foundation/JsonValue.h"
#include "foundation/JsonWriteCommon.h"
#include "foundation/Utf8Decoder.h"

namespace
{
// The cast to uint8 keeps a char with its high bit set from being sign-extended when widened.
void AppendAscii(UnicodeSavvyString& out, const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        out.AppendW(static_cast<uint8>(text[i]));
}
} // namespace

// Returns how many bytes were consumed: length when all decoded, otherwise the offset of the first
// sequence that failed, with the text before it already appended.
size_t AppendUtf8ToUnicodeString(UnicodeSavvyString& out, const char* bytes, size_t length)
{
    const uint8* text = reinterpret_cast<const uint8*>(bytes);
    size_t at = 0;
    while (at < length)
    {
        if (text[at] < 0x80)
        {
            out.AppendW(text[at++]);
            continue;
        }
        size_t used = 0;
        const int32 code = DecodeUtf8(text + at, length - at, &used);
        if (used == 0 || code < 0)
            break;
        out.AppendW(static_cast<UTF32TextChar>(code));
        at += used;
    }
    return at;
}

void AppendJsonStringUtf16(UnicodeSavvyString& out, std::string_view bytes)
{
    out.AppendW('"');
    const uint8* run = reinterpret_cast<const uint8*>(bytes.data());
    const uint8* end = run + bytes.size();
    for (;;)
    {
        // Bytes needing an escape are all below 0x80, so a cut here never splits a multi-byte
        // sequence.
        const uint8* stop = JsonWrite::FindEscape(run, end);
        AppendUtf8ToUnicodeString(out, reinterpret_cast<const char*>(run), static_cast<size_t>(stop - run));
        if (stop == end)
            break;
        char escape[JsonWrite::kMaxEscapeLength];
        AppendAscii(out, escape, static_cast<size_t>(JsonWrite::WriteEscape(escape, *stop) - escape));
        run = stop + 1;
    }
    out.AppendW('"');
}

void AppendJsonDoubleUtf16(UnicodeSavvyString& out, double value)
{
    char buffer[kJsonNumberBufferSize];
    // The formatter fills the buffer as an argument, hence before AppendAscii reads it.
    AppendAscii(out, buffer, FormatJsonDouble(buffer, value));
}

void AppendJsonInt64Utf16(UnicodeSavvyString& out, int64 value)
{
    char buffer[kJsonNumberBufferSize];
    AppendAscii(out, buffer, FormatJsonInt64(buffer, value));
}

void AppendJsonUInt64Utf16(UnicodeSavvyString& out, uint64 value)
{
    char buffer[kJsonNumberBufferSize];
    AppendAscii(out, buffer, FormatJsonUInt64(buffer, value));
}

void JsonValue::AppendUtf16(UnicodeSavvyString& out) const
{
    switch (GetKind())
    {
    case kJsonNull:
        AppendAscii(out, "null", 4);
        return;
    case kJsonFalse:
        AppendAscii(out, "false", 5);
        return;
    case kJsonTrue:
        AppendAscii(out, "true", 4);
        return;
    case kJsonInt64:
        AppendJsonInt64Utf16(out, GetInt64());
        return;
    case kJsonUInt64:
        AppendJsonUInt64Utf16(out, GetUInt64());
        return;
    case kJsonDouble:
        AppendJsonDoubleUtf16(out, GetDouble());
        return;
    case kJsonString:
        AppendJsonStringUtf16(out, GetString());
        return;
    case kJsonArray:
    {
        const JsonValue* element = GetElements();
        const size_t count = GetCount();
        out.AppendW('[');
        for (size_t i = 0; i < count; ++i)
        {
            // The comma goes before each element but the first, so an empty array gives [] and no
            // comma trails.
            if (i)
                out.AppendW(',');
            element[i].AppendUtf16(out);
        }
        out.AppendW(']');
        return;
    }
    case kJsonObject:
    {
        const JsonMember* member = GetMembers();
        const size_t count = GetCount();
        out.AppendW('{');
        for (size_t i = 0; i < count; ++i)
        {
            if (i)
                out.AppendW(',');
            // Keys take the same escaping as string values.
            AppendJsonStringUtf16(out, member[i].GetKey());
            out.AppendW(':');
            member[i].value.AppendUtf16(out);
        }
        out.AppendW('}');
        return;
    }
    }
}

void JsonValue::WriteUtf16(UnicodeSavvyString& out) const
{
    // AppendUtf16 keeps what the string holds, so it is emptied first.
    out.Clear();
    AppendUtf16(out);
}
