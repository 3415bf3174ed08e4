/*
 * Takes a pasted Google URL apart into type, document ID, name and account, and makes a copy
 * without the name and account parameters. ParseGoogleURL checks scheme and host first, then
 * searches the path for a known form and takes the ID from the path where the form has it there.
 * ParseGoogleURLQuery then reads the parameters and rewrites the copy in place. The ID and account
 * are checked last, once the query's escapes are decoded.
 */
#include "remote/GoogleURL.h"

#include "remote/PercentDecoding.h"

namespace
{
// A Google host ends in this domain.
constexpr std::string_view kGoogleDomain = ".google.com";
constexpr size_t kShortestGoogleURL = 20;
constexpr size_t kDocumentIDLength = 44;

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHostCharacter(char c)
{
    return IsAsciiLetterOrDigit(c) || c == '-' || c == '.';
}

char AsciiLowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII letters compared without case, whatever the locale.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    // Without this check the prefix length below would wrap around for a short text.
    if (text.size() < suffix.size())
        return false;
    text.remove_prefix(text.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i)
        if (AsciiLowerCase(text[i]) != AsciiLowerCase(suffix[i]))
            return false;
    return true;
}

// Whether an authority names a Google host: without its user-info (up to the last '@', as
// browsers read it) and its port (digits only), only letters, digits, '-' and '.', ending in
// Google's domain.
bool IsGoogleAuthority(std::string_view authority)
{
    // In "docs.google.com@host" the real host is "host", so the text before the '@' must not
    // count.
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // Searched after the user-info is gone, since that part may hold a colon too. An empty port
    // passes.
    const size_t colon = authority.find(':');
    if (colon != std::string_view::npos)
    {
        for (char c : authority.substr(colon + 1))
            if (c < '0' || c > '9')
                return false;
        authority = authority.substr(0, colon);
    }
    for (char c : authority)
        if (!IsHostCharacter(c))
            return false;
    // The domain's leading dot demands a label boundary: "docs.google.com" passes, "notgoogle.com"
    // does not, and neither does the bare domain.
    return EndsWithIgnoringCase(authority, kGoogleDomain);
}

// The '/' that starts the path of a URL on a Google host, or npos. The authority runs from the
// start to the first '/', '?', '#' or backslash (browsers read a backslash as a slash); only a '/'
// may end it here.
size_t FindGooglePathStart(const std::string& url, size_t authorityStart)
{
    const size_t end = url.find_first_of("/?#\\", authorityStart);
    if (end == std::string::npos || url[end] != '/' ||
        !IsGoogleAuthority(std::string_view(url).substr(authorityStart, end - authorityStart)))
        return std::string::npos;
    return end;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// ';' separates parameters like '&', while '#' ends the whole query.
bool EndsParameter(char32_t c)
{
    return c == U'&' || c == U';' || c == U'#';
}

// A URL shape: the text to find, the type it stands for, and whether the ID follows that text in
// the path. Forms with the ID in the query must end in '?', because the query position is computed
// from their last character.
struct PathForm
{
    std::string_view text;
    const char* type;
    bool idInPath;
};

// Tried in this order, and the first one found decides; later forms are not tried even if the URL
// then fails.
constexpr PathForm kPathForms[] = {
    {"/document/d/", "", true}, {"/spreadsheets/d/", "spreadsheet", true},   {"/open?", "", false},
    {"/Doc?", "", false},       {"/spreadsheet/ccc?", "spreadsheet", false},
};
} // namespace

// Stricter than IsLinkableDocumentID: the length is fixed and '_' is refused.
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

// An empty account passes, as a URL need not name one. Refused are control characters and the
// characters that would split a URL.
bool IsLinkableAccount(std::string_view account)
{
    for (char c : account)
    {
        // Where char is signed, bytes of non-ASCII UTF-8 text are negative and would fail the test
        // against 0x20.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '?' || c == '#' || c == '&')
            return false;
    }
    return true;
}

// Does nothing unless a '?' stands at the position. A parameter found overwrites its output, so
// the last of several wins, and an ID in the query replaces one from the path. Outputs without a
// parameter keep their value.
void ParseGoogleURLQuery(std::string& cleanURL, size_t position, std::string& id, std::string& name,
                         std::string& account)
{
    if (position >= cleanURL.size() || cleanURL[position] != '?')
        return;
    // Parameters are read decoded, so an escaped separator ends one too; the cleaned URL is
    // made of the pasted bytes that stay.
    const std::string pasted = std::move(cleanURL);
    // A moved-from string has an unspecified value; clearing gives the appends below an empty
    // start.
    cleanURL.clear();
    const size_t queryStart = position + 1;
    // Pasted bytes before this index are already copied or dropped; the others are still pending.
    size_t copiedUpTo = 0;
    size_t start = queryStart;
    size_t separatorWidth = 0;
    for (;;)
    {
        std::string parameter;
        size_t end = start;
        // Keeps the value 0 when the text ends without a separator.
        EscapedCharacter ending{0, 0};
        while (end < pasted.size())
        {
            const EscapedCharacter character = ReadEscapedCharacter(pasted, end, EscapeDigits::kEitherCase);
            if (EndsParameter(character.value))
            {
                ending = character;
                break;
            }
            parameter += static_cast<char>(character.value);
            // The position moves by the width in the pasted text, which for an escape differs from
            // the one decoded byte stored.
            end += character.width;
        }
        const std::string_view text(parameter);
        bool remove = false;
        if (StartsWith(text, "id="))
            id.assign(text.substr(3));
        else if (StartsWith(text, "key="))
            id.assign(text.substr(4));
        else if (StartsWith(text, "docid="))
            id.assign(text.substr(6));
        else if (StartsWith(text, "name="))
        {
            name.assign(text.substr(5));
            remove = true;
        }
        else if (StartsWith(text, "authuser="))
        {
            account.assign(text.substr(9));
            remove = true;
        }
        if (remove)
        {
            // The separator in front goes along, unless the parameter follows the '?'.
            const size_t from = start == queryStart ? start : start - separatorWidth;
            // For "?id=A&name=B&x=1", the name parameter starts at 6, so "?id=A" is copied and
            // copying resumes at 12, giving "?id=A&x=1". When two neighbours are removed, the
            // second range is empty.
            cleanURL.append(pasted, copiedUpTo, from - copiedUpTo);
            copiedUpTo = end;
        }
        // Stopping at '#' leaves the fragment unparsed; the append after the loop carries it over.
        if (end >= pasted.size() || ending.value == U'#')
            break;
        // An escaped separator is wider than one byte, so its measured width is skipped and
        // remembered for a removal.
        start = end + ending.width;
        separatorWidth = ending.width;
    }
    cleanURL.append(pasted, copiedUpTo, std::string::npos);
    // Removing the sole parameter leaves a bare '?', which goes here.
    while (!cleanURL.empty() && (cleanURL.back() == '?' || cleanURL.back() == '&' || cleanURL.back() == ';'))
        cleanURL.pop_back();
}

// Pass id, name and account in empty: what the URL lacks is not reset. The outputs count only when
// the result is true, since type and cleanURL may be set before a later check fails.
bool ParseGoogleURL(const std::string& url, std::string& type, std::string& id, std::string& name,
                    std::string& account, std::string& cleanURL)
{
    // The scheme is matched in lower case only.
    if (url.size() < kShortestGoogleURL || !(StartsWith(url, "https://") || StartsWith(url, "http://")))
        return false;
    const size_t searchFrom = FindGooglePathStart(url, url.find("://") + 3);
    if (searchFrom == std::string::npos)
        return false;
    cleanURL = url;
    for (const PathForm& form : kPathForms)
    {
        // Starting at the path keeps the host out of the match, while other path segments may
        // stand before the form.
        const size_t found = url.find(form.text, searchFrom);
        if (found == std::string::npos)
            continue;
        type = form.type;
        // Lands on the form's last character, the '?' of the query forms; path forms replace it
        // below.
        size_t queryPosition = found + form.text.size() - 1;
        if (form.idInPath)
        {
            const size_t idStart = found + form.text.size();
            // The ID runs up to "/edit", and without that the URL is refused.
            const size_t edit = url.find("/edit", idStart);
            if (edit == std::string::npos)
                return false;
            id = url.substr(idStart, edit - idStart);
            // Skips the five characters of "/edit", where a query would start.
            queryPosition = edit + 5;
        }
        ParseGoogleURLQuery(cleanURL, queryPosition, id, name, account);
        if (id.empty())
            return false;
        // Decoding can bring in separators that were escaped in the URL, so the decoded values are
        // checked, and cleared on refusal.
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
