// The Google Docs service's link URIs: building and reading them, and making them from pasted
// texts and shortcut files.
#include "ErrorUtils.h"
#include "FileUtils.h"
#include "IFileURIUtils.h"
#include "UtilsBoss.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "foundation/HostStrings.h"
#include "remote/GDocsSessions.h"
#include "remote/GoogleURL.h"
#include "remote/LinkURI.h"
#include "remote/ShortcutFile.h"
#include "remote/VTGDocsRemoteService.h"
#include "remote/VTRemoteAsset.h"

namespace
{
// The code of a named document or file that gave no link URI.
constexpr int32 kNoLinkURIStatus = -5;

void SetProgressError(RLRemoteServiceProgress& progress, int32 code, const char* message)
{
    progress.code = code;
    progress.message.SetCString(message);
}
} // namespace

// Null pointers stand for empty texts, so a caller can build a link from just the parts it has, as
// GetFolderPath does with a path alone. It has no failing case.
bool VTGDocsRemoteService::BuildURI(URI& out, const WideString& account, const WideString& name,
                                    const std::string* resourcePath, const std::string* editURL)
{
    BuildLinkURI(out, account.GetUTF8String(), resourcePath ? *resourcePath : std::string(),
                 name.GetUTF8String(), editURL ? *editURL : std::string());
    return true;
}

bool VTGDocsRemoteService::AcceptsURI(const URI& uri)
{
    return uri.IsValid() && IsGDocsLinkURI(uri);
}

// Replaces the out text, unlike the getters below that append; a link without an edit URL gives an
// empty text and false.
bool VTGDocsRemoteService::GetEditURLUTF8(std::string& out, const URI& uri)
{
    out = GetLinkURIEditURL(uri).GetUTF8String();
    return !out.empty();
}

bool VTGDocsRemoteService::GetResourcePath(std::string& out, const URI& uri)
{
    out = GetLinkURIResourcePath(uri);
    return !out.empty();
}

// Appends, so a caller that wants only the account must pass an empty string. A URI without an
// authority part gets the active session's account instead.
PMString& VTGDocsRemoteService::GetAccountName(PMString& out, const URI& uri)
{
    out.Append(uri.HasComponent(URI::kAuthority) ? GetLinkURIAccount(uri) : GetGDocsActiveAccount());
    return out;
}

PMString& VTGDocsRemoteService::GetDisplayName(PMString& out, const URI& uri)
{
    out.Append(GetLinkURIDisplayName(uri));
    return out;
}

PMString& VTGDocsRemoteService::GetEditURL(PMString& out, const URI& uri)
{
    out.Append(GetLinkURIEditURL(uri));
    return out;
}

// The text may already hold something, so success is judged by whether it grew. There is no
// fallback to the active account as in GetAccountName.
bool VTGDocsRemoteService::GetURIAccount(WideString& out, const URI& uri)
{
    const int32 before = out.NumUTF16TextChars();
    out.Append(GetLinkURIAccount(uri));
    return out.NumUTF16TextChars() > before;
}

// True means that the text was recognized, not that a link was made. A recognized text that gives
// no link leaves an empty URI, with any error in the progress; an unrecognized one touches
// neither.
bool VTGDocsRemoteService::ConvertTextToURI(const std::string& text, RLRemoteServiceProgress* progress,
                                            URI* out)
{
    std::string type, id, name, account, cleanURL;
    if (!ParseGoogleURL(text, type, id, name, account, cleanURL))
    {
        if (!IsDocumentID(text))
            return false;
        // A bare ID says nothing of the type, and the empty type is what sends BuildURIForDocument
        // to the back end.
        id = text;
        type.clear();
        cleanURL.clear();
    }
    RLRemoteServiceProgress unseen;
    RLRemoteServiceProgress& status = progress ? *progress : unseen;
    ResetStatus(status);
    // With a null out the text is only tested, and no back-end call is made.
    if (out && !BuildURIForDocument(*out, type, id, name, account, cleanURL, &status))
        *out = URI();
    return true;
}

bool VTGDocsRemoteService::BuildURIForDocument(URI& out, const std::string& type, const std::string& id,
                                               const std::string& name, const std::string& account,
                                               const std::string& url, RLRemoteServiceProgress* progress)
{
    if (id.empty())
    {
        SetProgressError(*progress, kNoLinkURIStatus, "No document ID for asset");
        return false;
    }
    // A known type needs no call: type "document" and ID "7" give the path "document:7" at once.
    if (!type.empty())
    {
        BuildLinkURI(out, account, type + ":" + id, name, url);
        return true;
    }
    // Only the back end knows a text document's real type and the account it belongs to.
    URI probe;
    BuildLinkURI(probe, account, "autodetect:" + id, name, url);
    const WideString sessionID = GetGDocsActiveSessionID();
    if (sessionID.IsEmpty())
        return false;
    VTRemoteAsset record;
    if (!GetMetadata(record, sessionID, probe, progress))
        return false;
    // The record's own link replaces the probe, so "autodetect:" doesn't end up in the result. The
    // local text is the buffer that GetURI fills and returns.
    std::string text;
    SetURIFromUtf8(out, record.GetURI(text));
    return true;
}

// False only means that the file isn't an acceptable shortcut. After that it returns true even
// when no link could be made, and the progress tells why.
bool VTGDocsRemoteService::ConvertFileToURI(const IDFile& file, RLRemoteServiceProgress* progress, URI* out)
{
    RLRemoteServiceProgress unseen;
    RLRemoteServiceProgress& status = progress ? *progress : unseen;
    ResetStatus(status);
    uint64 size = 0;
    if (!IsAcceptableShortcutFile(file, size))
        return false;
    if (!out)
        return true;
    *out = URI();

    std::string bytes;
    ShortcutFileFields fields;
    std::string type, id, name, account, cleanURL;
    // Each step needs the one before it, so the order is fixed. If any of them fails, as with a
    // file that is too small or an email that can't be linked, the out URI stays empty and the
    // back end is asked below.
    if (size >= kSmallestReadShortcutFile && ReadShortcutFileBytes(file, bytes) &&
        ParseShortcutFileText(bytes, fields) &&
        ParseGoogleURL(fields.url, type, id, name, account, cleanURL) &&
        (!fields.hasEmail || IsLinkableAccount(fields.email)))
    {
        // The link takes the file's name, in place of any name found in the URL, and likewise the
        // email stored in the file.
        name = FileUtils::GetBaseFileName(file).GetUTF8String();
        if (fields.hasEmail)
            account = fields.email;
        BuildURIForDocument(*out, type, id, name, account, cleanURL, &status);
    }
    // The out URI was emptied above, so a scheme shows that the local reading made a link.
    if (out->HasComponent(URI::kScheme))
        return true;

    // The back end reads the shortcut itself through the file's own URI.
    Utils<IFileURIUtils> fileURIs;
    if (!fileURIs || !fileURIs->FileToURI(file, *out))
    {
        *out = URI();
        SetProgressError(status, kNoLinkURIStatus, "Can't convert symlink");
        return true;
    }
    const WideString sessionID = GetGDocsActiveSessionID();
    if (sessionID.IsEmpty())
    {
        status.code = kVTNotLoggedInError;
        status.message = ErrorUtils::PMGetErrorString(kVTNotLoggedInError);
        return true;
    }
    VTRemoteAsset record;
    if (GetMetadata(record, sessionID, *out, &status))
    {
        std::string text;
        SetURIFromUtf8(*out, record.GetURI(text));
        return true;
    }
    PMString serviceName(fName);
    serviceName.Translate();
    PMString baseName = FileUtils::GetBaseFileName(file);
    PMString sessionAccount;
    sessionAccount.Append(FindAccountOfSession(sessionID));
    // Replaces the code GetMetadata left with one for the shortcut, and the message names the
    // service, the file and the account. The out URI still holds the file's own URI.
    status.code = kVTShortcutResolveError;
    FormatStringKey(status.message, "1399RSL", serviceName, baseName, sessionAccount);
    return true;
}
