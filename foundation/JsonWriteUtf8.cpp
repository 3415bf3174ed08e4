#include <cstring>

#include "foundation/JsonText.h"
#include "foundation/JsonValue.h"
#include "foundation/JsonWriteCommon.h"

namespace
{
using namespace JsonWrite;

// Text is gathered in a small buffer that stays in the first-level cache and is appended to
// the string in pieces, so that the string grows by plain appends and is never zero-filled
// ahead of the writing.
class TextSink
{
public:
    static constexpr size_t kStageSize = 16384;

    explicit TextSink(std::string& out) : fOut(out), fCursor(fStage) {}
    ~TextSink() { Flush(); }

    // Room for count more bytes at the cursor; count is at most the stage's size.
    char* Need(size_t count)
    {
        if (Room(fCursor) < count)
            Flush();
        return fCursor;
    }
    size_t Room(const char* cursor) const { return static_cast<size_t>(fStage + kStageSize - cursor); }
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
    void Flush()
    {
        fOut.append(fStage, static_cast<size_t>(fCursor - fStage));
        fCursor = fStage;
    }
    // The string itself, with everything staged so far appended.
    std::string& FlushedString()
    {
        Flush();
        return fOut;
    }

private:
    std::string& fOut;
    char* fCursor;
    char fStage[kStageSize];
};

// Long strings are written straight into the string's storage, which is grown ahead of the
// writing and cut to what was written at the end.
class DirectText
{
public:
    DirectText(std::string& out, size_t expected) : fOut(out), fWritten(out.size())
    {
        out.resize(fWritten + expected);
        fLimit = &out[0] + out.size();
        fStart = &out[0] + fWritten;
    }
    ~DirectText() { fOut.resize(fWritten); }

    char* Start() const { return fStart; }
    // Room for count more bytes at the cursor; the cursor may move.
    char* Need(char* cursor, size_t count)
    {
        if (static_cast<size_t>(fLimit - cursor) >= count)
            return cursor;
        const size_t used = static_cast<size_t>(cursor - fOut.data());
        size_t size = fOut.size() * 2;
        if (size < used + count + 256)
            size = used + count + 256;
        fOut.resize(size);
        fLimit = &fOut[0] + size;
        return &fOut[0] + used;
    }
    void Finish(char* cursor) { fWritten = static_cast<size_t>(cursor - fOut.data()); }

private:
    std::string& fOut;
    size_t fWritten; // what stays when the writer goes
    char* fStart;
    char* fLimit;
};

// Short texts: room for the worst case is taken once.
inline char* WriteShortBody(char* out, const uint8* bytes, const uint8* end)
{
    return WriteEscapedBody(out, bytes, end, [](char* at, size_t) { return at; });
}

constexpr size_t kShortString = 32;

// A text of fewer than 32 bytes at the start of 32 readable bytes: stored whole when nothing
// needs escaping. The output has room for 32 bytes and the escaped text.
inline char* WriteShortFromField(char* out, const char* field, size_t length)
{
    if (ShortFieldNeedsEscape(field, length))
        return WriteShortBody(out, reinterpret_cast<const uint8*>(field),
                              reinterpret_cast<const uint8*>(field) + length);
    std::memcpy(out, field, 32);
    return out + length;
}

inline size_t ShortRoom(size_t length)
{
    return 6 * length > 32 ? 6 * length : 32;
}

// Strings from this length on bypass the stage.
constexpr size_t kLongString = 4096;

void WriteLongString(std::string& target, const uint8* bytes, const uint8* end)
{
    DirectText direct(target, static_cast<size_t>(end - bytes) + 2 + kMaxEscapeLength);
    char* out = direct.Start();
    *out++ = '"';
    out = WriteEscapedBody(out, bytes, end, [&direct](char* at, size_t count) { return direct.Need(at, count); });
    out = direct.Need(out, 1);
    *out++ = '"';
    direct.Finish(out);
}

// whole32: 32 bytes may be read from the text's start.
void WriteString(TextSink& sink, const char* text, size_t length, bool whole32)
{
    const uint8* bytes = reinterpret_cast<const uint8*>(text);
    const uint8* end = bytes + length;
    if (length < kShortString)
    {
        char* out = sink.Need(ShortRoom(length) + 2);
        *out++ = '"';
        out = whole32 ? WriteShortFromField(out, text, length) : WriteShortBody(out, bytes, end);
        *out++ = '"';
        sink.Cursor() = out;
        return;
    }
    if (length >= kLongString)
    {
        WriteLongString(sink.FlushedString(), bytes, end);
        return;
    }
    // The whole text is shorter than the stage.
    char* out = sink.Need(1);
    *out++ = '"';
    out = WriteEscapedBody(out, bytes, end,
                           [&sink](char* at, size_t count)
                           {
                               sink.Cursor() = at;
                               return sink.Need(count);
                           });
    sink.Cursor() = out;
    sink.Put('"');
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
        // Inline strings and blocks have 32 bytes to read; borrowed bytes may not.
        const std::string_view text = value.GetString();
        const bool whole32 =
            (value.GetKindWord() & (kJsonOwnsStorage | kJsonBlockString)) != 0 && !text.empty();
        WriteString(sink, text.data(), text.size(), whole32);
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
            char* out = sink.Need(ShortRoom(keyLength) + 3);
            *out++ = '"';
            out = WriteShortFromField(out, member->key, keyLength);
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
    WriteString(sink, bytes.data(), bytes.size(), false);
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
