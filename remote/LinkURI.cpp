/*
 * Builds link URIs from their parts and reads the parts back. The resource path may carry query
 * parameters of its own, so the URI's query holds those first and the link query after them;
 * readers find the border at the first parameter called "url", "name" or "trashed". Builder and
 * readers must therefore agree on these names, on the order and on how often each value is
 * escaped.
 */
#include "remote/LinkURI.h"

#include "remote/LinkQuery.h"
#include "remote/URIQuery.h"

namespace
{
bool IsLinkQueryName(std::string_view name)
{
    return name == "url" || name == "name" || name == "trashed";
}

std::string ComponentUtf8(const URI& uri, int32 component)
{
    return uri.GetComponent(component).GetUTF8String();
}

WideString WideFromUtf8(std::string_view text)
{
    WideString wide;
    wide.SetUTF8(text.data(), text.size());
    return wide;
}

// The value of a link-query parameter, else the resource path, decoded the given number of times.
WideString GetDecodedParameter(const URI& uri, std::string_view key, int32 decodings)
{
    WideString value;
    // Without the parameter the resource path stands in, and it is decoded once whatever the
    // caller asked for, because only the edit URL is escaped twice. A stored "%253F" becomes "%3F"
    // in the first pass and "?" in the second.
    if (!GetQueryParameter(value, uri.GetComponent(URI::kQuery), key))
    {
        value = GetLinkURIResourcePathWide(uri);
        decodings = 1;
    }
    for (int32 i = 0; i < decodings; ++i)
        PercentDecode(value);
    return value;
}
} // namespace

void AppendQuery(std::string& text, std::string_view query)
{
    if (query.empty())
        return;
    text += text.find('?') == std::string::npos ? '?' : '&';
    text.append(query.data(), query.size());
}

// Nothing is escaped here: account, path and query go in as they are, so a '?' in the path makes
// the query join with '&'.
std::string BuildLinkURIText(std::string_view scheme, std::string_view account, std::string_view resourcePath,
                             std::string_view query)
{
    std::string text;
    // The 6 covers "://", "@/" and the one separator AppendQuery may add.
    text.reserve(scheme.size() + account.size() + resourcePath.size() + query.size() + 6);
    text.append(scheme.data(), scheme.size());
    text += "://";
    text.append(account.data(), account.size());
    text += "@/";
    text.append(resourcePath.data(), resourcePath.size());
    AppendQuery(text, query);
    return text;
}

bool SetURIFromUtf8(URI& out, std::string_view text)
{
    return out.SetURI(WideFromUtf8(text));
}

void BuildLinkURI(URI& out, std::string_view account, std::string_view resourcePath, std::string_view name,
                  std::string_view url)
{
    std::string query;
    BuildLinkQuery(query, name, url, false);
    SetURIFromUtf8(out, BuildLinkURIText(kVTGDocsScheme, account, resourcePath, query));
}

WideString GetLinkURIAccount(const URI& uri)
{
    WideString account = uri.GetComponent(URI::kAuthority);
    const int32 count = account.NumUTF16TextChars();
    // The '@' that BuildLinkURIText puts after the account is dropped, so an empty account reads
    // as empty and not as "@".
    if (count > 0 && account.UnitAt(count - 1) == u'@')
        account.Remove(count - 1, 1);
    return account;
}

std::string GetLinkURIResourcePath(const URI& uri)
{
    std::string path = ComponentUtf8(uri, URI::kPath);
    if (!path.empty() && path[0] == '/')
        path.erase(0, 1);
    const std::string query = ComponentUtf8(uri, URI::kQuery);
    size_t start = 0;
    while (start < query.size())
    {
        size_t end = query.find_first_of("&;", start);
        if (end == std::string::npos)
            end = query.size();
        const std::string_view parameter(query.data() + start, end - start);
        // Empty parameters are skipped, so a leading or doubled separator changes nothing.
        if (!parameter.empty())
        {
            // Everything from the first link-query name on is left out: path "/docx:X" with query
            // "tab=t1&name=A" gives "docx:X?tab=t1". A name without '=' ends the path too.
            if (IsLinkQueryName(parameter.substr(0, parameter.find('='))))
                break;
            AppendQuery(path, parameter);
        }
        start = end + 1;
    }
    return path;
}

WideString GetLinkURIResourcePathWide(const URI& uri)
{
    return WideFromUtf8(GetLinkURIResourcePath(uri));
}

WideString GetLinkURIDisplayName(const URI& uri)
{
    return GetDecodedParameter(uri, "name", 1);
}

WideString GetLinkURIEditURL(const URI& uri)
{
    // The host's query getter keeps the stored escapes, and the edit URL was escaped twice.
    return GetDecodedParameter(uri, "url", 2);
}

bool IsTrashedLinkURI(const URI& uri)
{
    WideString value;
    return GetQueryParameter(value, uri.GetComponent(URI::kQuery), "trashed") &&
           value.NumUTF16TextChars() == 1 && value.UnitAt(0) == u'1';
}

bool IsGDocsLinkURI(const URI& uri)
{
    return uri.GetComponent(URI::kScheme) == WideString(kVTGDocsScheme) &&
           !GetLinkURIResourcePath(uri).empty();
}

bool IsMultiPartResource(const URI& uri)
{
    if (!IsGDocsLinkURI(uri))
        return false;
    const std::string path = GetLinkURIResourcePath(uri);
    // The lengths 12 and 5 match the two prefixes and must change with them. A tab counts only as
    // the first parameter, directly after '?'.
    return path.compare(0, 12, "spreadsheet:") == 0 ||
           (path.compare(0, 5, "docx:") == 0 && path.find("?tab=") != std::string::npos);
}

bool RemoveTrashedParameter(URI& uri)
{
    WideString query = uri.GetComponent(URI::kQuery);
    const QueryParameterSpan span = FindQueryParameter(query, "trashed");
    if (span.length == 0)
        return false;
    // The separator in front goes with it, unless the parameter is the first.
    const int32 start = span.start > 0 ? span.start - 1 : span.start;
    // In "name=A&trashed=1" the span starts at 7 with length 9, so 10 units go from position 6 and
    // "name=A" is left.
    query.Remove(start, span.length + (span.start - start));
    // A query left empty goes altogether, so the text reads as if built without it.
    if (query.IsEmpty())
        uri.ClearComponent(URI::kQuery);
    else
        uri.SetComponent(URI::kQuery, query);
    return true;
}
