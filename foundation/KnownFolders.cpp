/*
 * Resolves a folder domain and type to a normalised path in a fixed-size FileRef. The pair is
 * first mapped to a platform folder or the temporary folder, then the platform is asked for its
 * path, and the result is copied and normalised in place. Each step returns its own error and ends
 * the lookup. FindFolder runs the same lookup on a local FileRef and copies it out on success.
 */
#include "foundation/KnownFolders.h"

#include <string>

#include "foundation/PathNormalize.h"
#include "platform/KnownFolders.h"

namespace
{
using Platform::KnownFolder;

enum class Source
{
    None,
    Known,
    Temporary,
};

// Writes *folder only when it returns Source::Known; for the other results the caller's value
// stays.
Source SourceFor(FolderDomain domain, FolderType type, KnownFolder* folder)
{
    const bool user = domain == kFolderDomainUser;
    const bool local = domain == kFolderDomainLocal;
    const bool roaming = domain == kFolderDomainRoaming;
    auto pick = [folder](KnownFolder which)
    {
        *folder = which;
        return Source::Known;
    };
    switch (type)
    {
    case kFolderTypeAppSupport:
        if (user)
            return pick(KnownFolder::RoamingAppData);
        if (local)
            return pick(KnownFolder::LocalAppData);
        return Source::None;
    case kFolderTypePreferences:
        // The domains shift here against application support: LocalAppData answers to the user
        // domain, not the local one, and the roaming domain has its own entry.
        if (user)
            return pick(KnownFolder::LocalAppData);
        if (local)
            return pick(KnownFolder::ProgramData);
        if (roaming)
            return pick(KnownFolder::RoamingAppData);
        return Source::None;
    case kFolderTypeDesktop:
        if (user)
            return pick(KnownFolder::Desktop);
        if (local)
            return pick(KnownFolder::PublicDesktop);
        return Source::None;
    case kFolderTypeDocuments:
        if (user)
            return pick(KnownFolder::Documents);
        if (local)
            return pick(KnownFolder::PublicDocuments);
        return Source::None;
    case kFolderTypeDownloads:
        if (user)
            return pick(KnownFolder::Downloads);
        if (local)
            return pick(KnownFolder::PublicDownloads);
        return Source::None;
    case kFolderTypeUserHome:
        // The domain is not looked at, so even an unknown one gets the profile folder.
        return pick(KnownFolder::Profile);
    case kFolderTypeTemporary:
        return user ? Source::Temporary : Source::None;
    default:
        return Source::None;
    }
}

// Lists the same types as the switch in SourceFor. A type added only there would be rejected
// before its mapping is reached.
bool IsKnownType(FolderType type)
{
    switch (type)
    {
    case kFolderTypeAppSupport:
    case kFolderTypePreferences:
    case kFolderTypeDesktop:
    case kFolderTypeDocuments:
    case kFolderTypeDownloads:
    case kFolderTypeUserHome:
    case kFolderTypeTemporary:
        return true;
    default:
        return false;
    }
}
} // namespace

FileError LookUpKnownFolder(FolderDomain domain, FolderType type, bool16 create, FileRef* out)
{
    if (!out)
        return kParamError;
    // SourceFor gives None for an unknown type and for an unsupported domain alike; checking the
    // type first lets the two return different errors.
    if (!IsKnownType(type))
        return kDirectoryNotFoundError;
    // The initial value is just a placeholder, read only after SourceFor has replaced it.
    KnownFolder folder = KnownFolder::Profile;
    const Source source = SourceFor(domain, type, &folder);
    if (source == Source::None)
        return kNoSuchVolumeError;

    std::u16string path;
    if (source == Source::Temporary)
    {
        // The create flag plays no part for the temporary folder.
        if (const uint32 error = Platform::GetTempPath(path))
            return FileErrorFromWin32(error);
        // A temporary folder past the limit is an error of its own, not a success.
        if (path.size() >= kFileRefCapacity)
            return kBadNameError;
    }
    else
    {
        const uint32 flags = create ? Platform::kKnownFolderCreate : 0;
        if (const Platform::HResult result = Platform::GetKnownFolderPath(folder, flags, path))
            return FileErrorFromHResult(result);
        // A call that succeeds with an empty path still counts as not found.
        if (path.empty())
            return kDirectoryNotFoundError;
    }
    if (const FileError error = CopyFileRef(path.c_str(), out))
        return error;
    // By now out holds the unnormalised path, so an error from here can leave it changed.
    return NormalizePath(out->path, kFileRefCapacity, kNormalizeNoShortcutFallback);
}

FileError FindFolder(FolderDomain domain, FolderType type, bool16 create, FileRef* out)
{
    if (!out)
        return kParamError;
    // The local copy keeps such a half-finished result away from the caller.
    FileRef found;
    const FileError error = LookUpKnownFolder(domain, type, create, &found);
    if (error == kNoError)
        CopyFileRef(found.path, out);
    return error;
}
