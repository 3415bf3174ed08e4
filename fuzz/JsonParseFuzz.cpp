// Arbitrary bytes parsed as UTF-8 text and, as 16-bit units, as UTF-16 text. A text that
// parses is written, parsed again and written again: both texts must be the same.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "UnicodeSavvyString.h"
#include "foundation/JsonValue.h"
#include "foundation/Utf8Decoder.h"

namespace
{
void Fail(const char* what, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "%s\nfirst:  %s\nsecond: %s\n", what, first.c_str(), second.c_str());
    std::abort();
}

bool IsValidUtf8(std::string_view text)
{
    const uint8* bytes = reinterpret_cast<const uint8*>(text.data());
    size_t at = 0;
    while (at < text.size())
    {
        size_t used = 0;
        if (DecodeUtf8(bytes + at, text.size() - at, &used) < 0 || used == 0)
            return false;
        at += used;
    }
    return true;
}

// Keys are cut to 31 bytes, so two members of an object may hold the same stored key; the
// second reading then merges them. The UTF-16 writer also stops a key at a byte sequence
// that does not decode (the UTF-8 reader does not check keys). Either changes the text once,
// after which it must be stable.
bool KeysSurviveAsWritten(const JsonValue& value, bool throughUtf16)
{
    if (value.GetKind() == kJsonArray)
    {
        for (const JsonValue& element : value)
        {
            if (!KeysSurviveAsWritten(element, throughUtf16))
                return false;
        }
        return true;
    }
    if (value.GetKind() != kJsonObject)
        return true;
    const JsonMember* members = value.GetMembers();
    const size_t count = value.GetCount();
    for (size_t i = 0; i < count; ++i)
    {
        if (throughUtf16 && !IsValidUtf8(members[i].GetKey()))
            return false;
        for (size_t j = i + 1; j < count; ++j)
        {
            if (members[i].GetKey() == members[j].GetKey())
                return false;
        }
        if (!KeysSurviveAsWritten(members[i].value, throughUtf16))
            return false;
    }
    return true;
}

std::string WriteText(const JsonValue& value, bool throughUtf16)
{
    if (!throughUtf16)
    {
        std::string text;
        value.WriteUtf8(text);
        return text;
    }
    UnicodeSavvyString text;
    value.WriteUtf16(text);
    const std::u16string& units = text.Units();
    return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
}

bool ParseText(JsonValue& value, const std::string& text, bool throughUtf16)
{
    if (!throughUtf16)
        return value.ParseUtf8(text);
    return value.ParseUtf16(reinterpret_cast<const UTF16TextChar*>(text.data()), text.size() / 2);
}

void CheckRoundTrip(const JsonValue& parsed, bool throughUtf16)
{
    const std::string first = WriteText(parsed, throughUtf16);
    JsonValue again;
    if (!ParseText(again, first, throughUtf16))
        Fail("written text does not parse", first, "");
    const std::string second = WriteText(again, throughUtf16);
    if (KeysSurviveAsWritten(parsed, throughUtf16))
    {
        if (first != second)
            Fail("text changed on the second round", first, second);
        return;
    }
    JsonValue third;
    if (!ParseText(third, second, throughUtf16))
        Fail("written text does not parse", second, "");
    const std::string settled = WriteText(third, throughUtf16);
    if (settled != second)
        Fail("text changed on the third round", second, settled);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        JsonValue value;
        if (value.ParseUtf8(std::string_view(reinterpret_cast<const char*>(data), size)))
            CheckRoundTrip(value, false);
    }
    {
        std::u16string units(size / 2, u'\0');
        if (!units.empty())
            std::memcpy(&units[0], data, units.size() * 2);
        JsonValue value;
        if (value.ParseUtf16(units.data(), units.size()))
            CheckRoundTrip(value, true);
    }
    return 0;
}
