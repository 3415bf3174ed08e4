#include "remote/GoogleURL.h"

namespace
{
// Google's domain between a '.' and a '/'.
constexpr std::string_view kGoogleDomainMarker = ".google.com/";
constexpr size_t kShortestGoogleURL = 20;
constexpr size_t kDocumentIDLength = 44;

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsParameter(char c)
{
    return c == '&' || c == ';' || c == '#';
}

struct PathForm
{
    std::string_view text;
    const char* type;
    bool idInPath;
};

constexpr PathForm kPathForms[] = {
    {"/document/d/", "", true}, {"/spreadsheets/d/", "spreadsheet", true},   {"/open?", "", false},
    {"/Doc?", "", false},       {"/spreadsheet/ccc?", "spreadsheet", false},
};
} // namespace

bool IsDocumentID(const std::string& text)
{
    if (text.size() != kDocumentIDLength)
        return false;
    for (char c : text)
        if (!IsAsciiLetterOrDigit(c) && c != '-')
            return false;
    return true;
}

bool IsLinkableDocumentID(std::string_view id)
{
    if (id.empty())
        return false;
    for (char c : id)
        if (!IsAsciiLetterOrDigit(c) && c != '-' && c != '_')
            return false;
    return true;
}

bool IsLinkableAccount(std::string_view account)
{
    for (char c : account)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '?' || c == '#' || c == '&')
            return false;
    }
    return true;
}

void ParseGoogleURLQuery(std::string& cleanURL, size_t position, std::string& id, std::string& name,
                         std::string& account)
{
    if (position >= cleanURL.size() || cleanURL[position] != '?')
        return;
    const size_t queryStart = position + 1;
    size_t start = queryStart;
    for (;;)
    {
        size_t end = start;
        while (end < cleanURL.size())
        {
            // Escapes are decoded where they stand; a decoded separator ends the parameter too.
            if (cleanURL[end] == '%' && end + 2 < cleanURL.size())
            {
                const int high = HexValue(cleanURL[end + 1]);
                const int low = HexValue(cleanURL[end + 2]);
                if (high >= 0 && low >= 0)
                    cleanURL.replace(end, 3, 1, static_cast<char>(high * 16 + low));
            }
            if (EndsParameter(cleanURL[end]))
                break;
            ++end;
        }
        const bool endedByFragment = end < cleanURL.size() && cleanURL[end] == '#';
        const std::string_view parameter(cleanURL.data() + start, end - start);
        bool remove = false;
        if (StartsWith(parameter, "id="))
            id.assign(parameter.substr(3));
        else if (StartsWith(parameter, "key="))
            id.assign(parameter.substr(4));
        else if (StartsWith(parameter, "docid="))
            id.assign(parameter.substr(6));
        else if (StartsWith(parameter, "name="))
        {
            name.assign(parameter.substr(5));
            remove = true;
        }
        else if (StartsWith(parameter, "authuser="))
        {
            account.assign(parameter.substr(9));
            remove = true;
        }
        if (remove)
        {
            const size_t from = start == queryStart ? start : start - 1;
            cleanURL.erase(from, end - from);
            end = from;
        }
        if (endedByFragment || end >= cleanURL.size())
            break;
        start = end + 1;
    }
    while (!cleanURL.empty() && (cleanURL.back() == '?' || cleanURL.back() == '&' || cleanURL.back() == ';'))
        cleanURL.pop_back();
}

bool ParseGoogleURL(const std::string& url, std::string& type, std::string& id, std::string& name,
                    std::string& account, std::string& cleanURL)
{
    if (url.size() < kShortestGoogleURL || !(StartsWith(url, "https://") || StartsWith(url, "http://")))
        return false;
    const size_t marker = url.find(kGoogleDomainMarker, 7);
    if (marker == std::string::npos)
        return false;
    cleanURL = url;
    const size_t searchFrom = marker + kGoogleDomainMarker.size() - 1;
    for (const PathForm& form : kPathForms)
    {
        const size_t found = url.find(form.text, searchFrom);
        if (found == std::string::npos)
            continue;
        type = form.type;
        size_t queryPosition = found + form.text.size() - 1;
        if (form.idInPath)
        {
            const size_t idStart = found + form.text.size();
            const size_t edit = url.find("/edit", idStart);
            if (edit == std::string::npos)
                return false;
            id = url.substr(idStart, edit - idStart);
            queryPosition = edit + 5;
        }
        ParseGoogleURLQuery(cleanURL, queryPosition, id, name, account);
        if (id.empty())
            return false;
        if (!IsLinkableDocumentID(id) || !IsLinkableAccount(account))
        {
            id.clear();
            name.clear();
            account.clear();
            return false;
        }
        return true;
    }
    return false;
}
