/*
 * Finds parameters in a query text by a single left-to-right scan and decodes percent escapes in
 * their values. FindQueryParameter does the scanning and returns a span, from which
 * GetQueryParameter cuts the value still encoded; PercentDecode is a separate step for the caller.
 */
#include "remote/URIQuery.h"

#include <string>

#include "remote/PercentDecoding.h"

namespace
{
bool IsSeparator(char16_t unit)
{
    return unit == u';' || unit == u'&';
}

bool StartsWithKey(const std::u16string& text, size_t position, std::string_view key)
{
    // The position never exceeds the text's size, so the subtraction cannot wrap; after a trailing
    // separator the two are equal.
    if (text.size() - position < key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (text[position + i] != static_cast<char16_t>(static_cast<unsigned char>(key[i])))
            return false;
    return true;
}
} // namespace

QueryParameterSpan FindQueryParameter(const WideString& query, std::string_view key)
{
    QueryParameterSpan span;
    const std::u16string& text = query.Units();
    if (key.empty())
        return span;
    size_t start = 0;
    for (;;)
    {
        size_t end = start;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        if (StartsWithKey(text, start, key))
        {
            // A longer key with the same beginning fails here: looking for "id" in "idx=1&id=7"
            // passes over "idx" and gives start 6, length 4.
            const size_t after = start + key.size();
            if (after == text.size() || text[after] == u'=')
            {
                span.start = static_cast<int32>(start);
                span.length = static_cast<int32>(end - start);
                return span;
            }
        }
        if (end >= text.size())
            return span;
        start = end + 1;
    }
}

bool GetQueryParameter(WideString& out, const WideString& query, std::string_view key)
{
    out.Clear();
    const QueryParameterSpan span = FindQueryParameter(query, key);
    if (span.length == 0)
        return false;
    // For "id=7" the value starts at 3 and ends at 4. For a bare "id" the start, 3, lies past the
    // end, 2, so out stays empty.
    const int32 valueStart = span.start + static_cast<int32>(key.size()) + 1;
    const int32 end = span.start + span.length;
    if (valueStart < end)
        out.SetUTF16(query.GrabUTF16Buffer() + valueStart, static_cast<size_t>(end - valueStart));
    return true;
}

void PercentDecode(WideString& text)
{
    // This views the text's own storage, so the result is built aside and stored last.
    const std::u16string_view units(text.Units());
    if (units.find(u'%') == std::u16string_view::npos)
        return;
    std::u16string decoded;
    decoded.reserve(units.size());
    for (size_t i = 0; i < units.size();)
    {
        const EscapedCharacter character = ReadEscapedCharacter(units, i, EscapeDigits::kUpperCase);
        decoded += static_cast<char16_t>(character.value);
        i += character.width;
    }
    text.SetUTF16(decoded.data(), decoded.size());
}
