#include "remote/LinkQuery.h"

#include "foundation/UrlEscaping.h"

namespace
{
bool IsControlByte(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The reserved characters, and the control characters that the host refuses in a URI; the
// readers decode both alike.
void AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    size_t runStart = 0;
    for (size_t i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && !IsControlByte(text[i]))
            continue;
        AppendUrlEscaped(out, reinterpret_cast<const uint8*>(text.data()) + runStart, i - runStart);
        if (i < text.size())
        {
            const unsigned char byte = static_cast<unsigned char>(text[i]);
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        }
        runStart = i + 1;
    }
}
} // namespace

void AppendQueryParameter(std::string& query, std::string_view key, std::string_view value)
{
    if (!query.empty())
        query += '&';
    query.append(key.data(), key.size());
    query += '=';
    AppendEscaped(query, value);
}

std::string& BuildLinkQuery(std::string& out, std::string_view name, std::string_view url, bool trashed)
{
    out.clear();
    if (!name.empty())
        AppendQueryParameter(out, "name", name);
    if (!url.empty())
    {
        // Escaped twice: a URL's own escapes must survive the link URI's reading intact.
        std::string once;
        AppendEscaped(once, url);
        AppendQueryParameter(out, "url", once);
    }
    if (trashed)
        AppendQueryParameter(out, "trashed", "1");
    return out;
}
