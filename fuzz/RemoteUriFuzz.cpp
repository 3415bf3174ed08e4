// Arbitrary texts as pasted Google URLs, shortcut files and link URIs: whatever a URL or a
// shortcut file yields may be built into a link URI, and a link URI built from any name and
// edit URL reads them back unchanged.
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "foundation/Utf8Decoder.h"
#include "remote/GoogleURL.h"
#include "remote/LinkStamps.h"
#include "remote/LinkURI.h"
#include "remote/ShortcutFile.h"
#include "remote/URIQuery.h"

namespace
{
bool IsValidUtf8(const std::string& text)
{
    size_t position = 0;
    while (position < text.size())
    {
        size_t used = 0;
        if (DecodeUtf8(reinterpret_cast<const uint8*>(text.data()) + position, text.size() - position,
                       &used) < 0 ||
            used == 0)
            return false;
        position += used;
    }
    return true;
}

bool HasControlCharacter(const std::string& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

WideString Wide(const std::string& text)
{
    WideString wide;
    wide.SetUTF8(text.data(), text.size());
    return wide;
}

void CheckGoogleURL(const std::string& url)
{
    std::string type, id, name, account, cleanURL;
    if (!ParseGoogleURL(url, type, id, name, account, cleanURL))
        return;
    if (!IsLinkableDocumentID(id) || !IsLinkableAccount(account) || cleanURL.size() > url.size())
        std::abort();
    if (!type.empty() && type != "spreadsheet")
        std::abort();
    URI uri;
    BuildLinkURI(uri, account, (type.empty() ? "autodetect:" : type + ":") + id, name, cleanURL);
    if (!IsGDocsLinkURI(uri) || GetLinkURIAccount(uri) != Wide(account))
        std::abort();
}

void ReadLinkURI(const std::string& text)
{
    URI uri;
    SetURIFromUtf8(uri, text);
    (void)GetLinkURIAccount(uri);
    (void)GetLinkURIDisplayName(uri);
    (void)GetLinkURIEditURL(uri);
    (void)IsMultiPartResource(uri);
    const bool trashed = IsTrashedLinkURI(uri);
    const WideString before = uri.GetComponent(URI::kQuery);
    if (RemoveTrashedParameter(uri) != (FindQueryParameter(before, "trashed").length != 0))
        std::abort();
    if (trashed && FindQueryParameter(before, "trashed").length == 0)
        std::abort();
}

void RoundTrip(FuzzedDataProvider& input)
{
    const std::string account = input.ConsumeRandomLengthString(64);
    const std::string resourcePath = input.ConsumeRandomLengthString(64);
    const std::string name = input.ConsumeRandomLengthString(128);
    const std::string url = input.ConsumeRandomLengthString(256);
    // Each field on its own: a sequence split across two fields is no text of either.
    for (const std::string* field : {&account, &resourcePath, &name, &url})
        if (!IsValidUtf8(*field))
            return;
    URI uri;
    BuildLinkURI(uri, account, resourcePath, name, url);
    // The account and resource path a link is built from are checked or the back end's own;
    // with those, nothing in a name or edit URL can change what the URI says.
    if (!IsLinkableAccount(account) || resourcePath.find_first_of("?#") != std::string::npos)
        return;
    if (IsTrashedLinkURI(uri) || GetLinkURIAccount(uri) != Wide(account))
        std::abort();
    // Nor make a URI that the host refuses.
    if (!HasControlCharacter(resourcePath) && !uri.IsValid())
        std::abort();
    if (!name.empty() && GetLinkURIDisplayName(uri) != Wide(name))
        std::abort();
    if (!url.empty() && GetLinkURIEditURL(uri) != Wide(url))
        std::abort();
    if (!resourcePath.empty() && resourcePath[0] != '/' && GetLinkURIResourcePath(uri) != resourcePath)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckGoogleURL(text);
    ReadLinkURI(text);
    ShortcutFileFields fields;
    if (ParseShortcutFileText(text, fields))
        CheckGoogleURL(fields.url);
    const size_t middle = text.size() / 2;
    const std::string a = text.substr(0, middle), b = text.substr(middle);
    if (AreLinkStampsEquivalentUTF8(a, b) != AreLinkStampsEquivalentUTF8(b, a) ||
        !AreLinkStampsEquivalentUTF8(a, a))
        std::abort();
    FuzzedDataProvider input(data, size);
    RoundTrip(input);
    return 0;
}
