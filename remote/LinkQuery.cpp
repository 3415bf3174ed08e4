#include "remote/LinkQuery.h"

#include "foundation/UrlEscaping.h"

namespace
{
void AppendEscaped(std::string& out, std::string_view text)
{
    AppendUrlEscaped(out, reinterpret_cast<const uint8*>(text.data()), text.size());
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
