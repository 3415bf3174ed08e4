#include <emmintrin.h>

#include <cstring>

#include "foundation/JsonText.h"
#include "foundation/JsonValue.h"

namespace
{
// For each byte, the character after the backslash of its escape, 'u' for \u00XX, or 0 when
// the byte is written as it is.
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
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes straight into the string's storage: the string is grown ahead of the writing and
// cut to what was written at the end.
class TextSink
{
public:
    explicit TextSink(std::string& out) : fOut(out)
    {
        const size_t used = out.size();
        out.resize(out.capacity() > used + 64 ? out.capacity() : used + 256);
        fCursor = &out[0] + used;
        fLimit = &out[0] + out.size();
    }
    ~TextSink() { fOut.resize(static_cast<size_t>(fCursor - fOut.data())); }

    // Room for at least count more bytes at the cursor.
    char* Need(size_t count)
    {
        if (static_cast<size_t>(fLimit - fCursor) < count)
            Grow(count);
        return fCursor;
    }
    char*& Cursor() { return fCursor; }
    void Put(char c)
    {
        Need(1);
        *fCursor++ = c;
    }
    void Put(const char* text, size_t length)
    {
        Need(length);
        std::memcpy(fCursor, text, length);
        fCursor += length;
    }

private:
    void Grow(size_t count)
    {
        const size_t used = static_cast<size_t>(fCursor - fOut.data());
        size_t size = fOut.size() * 2;
        if (size < used + count + 256)
            size = used + count + 256;
        fOut.resize(size);
        fCursor = &fOut[0] + used;
        fLimit = &fOut[0] + size;
    }

    std::string& fOut;
    char* fCursor;
    char* fLimit;
};

inline char* WriteEscape(char* out, uint8 c)
{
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

// Short texts: room for the worst case is taken once.
inline char* WriteShortBody(char* out, const uint8* bytes, const uint8* end)
{
    for (; bytes != end; ++bytes)
    {
        if (kEscapes.escapes[*bytes])
            out = WriteEscape(out, *bytes);
        else
            *out++ = static_cast<char>(*bytes);
    }
    return out;
}

inline int EscapeMask(__m128i chunk)
{
    const __m128i quote = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"'));
    const __m128i backslash = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\'));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(0x1F)), chunk);
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quote, backslash), control));
}

constexpr size_t kShortString = 32;

void WriteString(TextSink& sink, const char* text, size_t length)
{
    const uint8* bytes = reinterpret_cast<const uint8*>(text);
    const uint8* end = bytes + length;
    if (length < kShortString)
    {
        char* out = sink.Need(6 * length + 2);
        *out++ = '"';
        out = WriteShortBody(out, bytes, end);
        *out++ = '"';
        sink.Cursor() = out;
        return;
    }
    // Room for the rest of the text unescaped, a chunk of slack and the closing quote is
    // kept ahead of the cursor; each escape renews it.
    constexpr size_t kSlack = 16 + 1;
    char* out = sink.Need(length + 1 + kSlack);
    *out++ = '"';
    while (end - bytes >= 16)
    {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        int mask = EscapeMask(chunk);
        if (!mask)
        {
            bytes += 16;
            out += 16;
            continue;
        }
        const int skip = __builtin_ctz(static_cast<unsigned>(mask));
        bytes += skip;
        out += skip;
        sink.Cursor() = out;
        out = sink.Need(static_cast<size_t>(end - bytes) + 6 + kSlack);
        out = WriteEscape(out, *bytes++);
    }
    sink.Cursor() = out;
    out = sink.Need(6 * static_cast<size_t>(end - bytes) + 1);
    out = WriteShortBody(out, bytes, end);
    *out++ = '"';
    sink.Cursor() = out;
}

void WriteValue(TextSink& sink, const JsonValue& value)
{
    switch (value.GetKind())
    {
    case kJsonNull:
        sink.Put("null", 4);
        return;
    case kJsonFalse:
        sink.Put("false", 5);
        return;
    case kJsonTrue:
        sink.Put("true", 4);
        return;
    case kJsonInt64:
    {
        char* out = sink.Need(kJsonNumberBufferSize);
        sink.Cursor() = out + FormatJsonInt64(out, value.GetInt64());
        return;
    }
    case kJsonUInt64:
    {
        char* out = sink.Need(kJsonNumberBufferSize);
        sink.Cursor() = out + FormatJsonUInt64(out, value.GetUInt64());
        return;
    }
    case kJsonDouble:
    {
        char* out = sink.Need(kJsonNumberBufferSize);
        sink.Cursor() = out + FormatJsonDouble(out, value.GetDouble());
        return;
    }
    case kJsonString:
    {
        const std::string_view text = value.GetString();
        WriteString(sink, text.data(), text.size());
        return;
    }
    case kJsonArray:
    {
        const JsonValue* element = value.GetElements();
        const JsonValue* end = element + value.GetCount();
        sink.Put('[');
        for (; element != end; ++element)
        {
            WriteValue(sink, *element);
            if (element + 1 != end)
                sink.Put(',');
        }
        sink.Put(']');
        return;
    }
    case kJsonObject:
    {
        const JsonMember* member = value.GetMembers();
        const JsonMember* end = member + value.GetCount();
        sink.Put('{');
        for (; member != end; ++member)
        {
            const size_t keyLength = member->GetKeyLength();
            const uint8* key = reinterpret_cast<const uint8*>(member->key);
            char* out = sink.Need(6 * keyLength + 3);
            *out++ = '"';
            out = WriteShortBody(out, key, key + keyLength);
            *out++ = '"';
            *out++ = ':';
            sink.Cursor() = out;
            WriteValue(sink, member->value);
            if (member + 1 != end)
                sink.Put(',');
        }
        sink.Put('}');
        return;
    }
    }
}
} // namespace

void AppendJsonString(std::string& out, std::string_view bytes)
{
    TextSink sink(out);
    WriteString(sink, bytes.data(), bytes.size());
}

void AppendJsonDouble(std::string& out, double value)
{
    char buffer[kJsonNumberBufferSize];
    out.append(buffer, FormatJsonDouble(buffer, value));
}

void AppendJsonInt64(std::string& out, int64 value)
{
    char buffer[kJsonNumberBufferSize];
    out.append(buffer, FormatJsonInt64(buffer, value));
}

void AppendJsonUInt64(std::string& out, uint64 value)
{
    char buffer[kJsonNumberBufferSize];
    out.append(buffer, FormatJsonUInt64(buffer, value));
}

void JsonValue::AppendUtf8(std::string& out) const
{
    TextSink sink(out);
    WriteValue(sink, *this);
}

void JsonValue::WriteUtf8(std::string& out) const
{
    out.clear();
    AppendUtf8(out);
}
