/*
 * Turns a path in the caller's buffer into a full path of an existing item and follows shortcuts.
 * NormalizePath works on strings and writes the buffer only through CopyOut; ResolveShortcut first
 * swaps the path for its shortcut's target, then hands it to NormalizePath. The remaining
 * functions wrap these two with a copying step. The buffer is both input and output, so some
 * errors return with it already changed.
 */
#include "foundation/PathNormalize.h"

#include <string>

#include "platform/FileSystem.h"
#include "platform/Shortcuts.h"

namespace
{
constexpr UTF16TextChar kSeparator = Platform::kPathSeparator;

bool IsTrailingJunk(UTF16TextChar c)
{
    return c == kSeparator || c == u'*' || c == u'?';
}

FileError CopyOut(const std::u16string& text, UTF16TextChar* path, size_t capacity)
{
    // Equal sizes fail too, since the terminator needs one more unit: 9 units of text need a
    // capacity of 10.
    if (text.size() >= capacity)
        return kBadNameError;
    text.copy(path, text.size());
    path[text.size()] = 0;
    return kNoError;
}

// The full path's folder; the root is its own folder.
std::u16string ParentOf(const std::u16string& fullPath)
{
    const size_t slash = fullPath.rfind(kSeparator);
    if (slash == std::u16string::npos)
        return std::u16string();
    // For "/a" the slash is at 0 and one unit is kept, giving "/"; for "/a/b" it is at 2, giving
    // "/a".
    return fullPath.substr(0, slash == 0 ? 1 : slash);
}
} // namespace

FileError NormalizePath(UTF16TextChar* path, size_t capacity, uint32 flags)
{
    if (!path)
        return kParamError;
    const size_t length = BoundedPathLength(path, capacity);
    if (length >= capacity)
        return kBadNameError;
    std::u16string work(path, length);
    // "/" stripped to nothing would become the current folder.
    const size_t keep = !work.empty() && work[0] == kSeparator ? 1 : 0;
    while (work.size() > keep && IsTrailingJunk(work.back()))
        work.pop_back();
    if (work.empty())
        return kBadNameError;

    std::u16string fullPath;
    if (const uint32 error = Platform::GetFullPathName(work.c_str(), fullPath))
        return FileErrorFromWin32(error);
    if (fullPath.size() >= kFileRefCapacity)
        return kBadNameError;

    uint32 attributes = 0;
    if (Platform::GetFileAttributes(fullPath.c_str(), &attributes) != 0)
    {
        if (fullPath.back() == kSeparator)
            return kBadNameError; // no name part: the missing item is a root
        // The full path goes out before the outcome is known, because a kFileNotFoundError must
        // leave the missing item's path in the buffer.
        if (const FileError error = CopyOut(fullPath, path, capacity))
            return error;
        bool found = false;
        if (!(flags & kNormalizeNoShortcutFallback))
        {
            const std::u16string shortcut = fullPath + u".lnk";
            // Success overwrites attributes with the shortcut's own, which the
            // kNormalizeParentOfFile test after this block then uses.
            if (shortcut.size() < kFileRefCapacity &&
                Platform::GetFileAttributes(shortcut.c_str(), &attributes) == 0)
            {
                fullPath = shortcut;
                found = true;
            }
        }
        if (!found)
        {
            const std::u16string parent = ParentOf(fullPath);
            // The result can be ignored: the parent is never longer than the full path, which has
            // just fitted. The buffer holds the parent even when the checks below return an error.
            if (flags & kNormalizeParentOfFile)
                CopyOut(parent, path, capacity);
            uint32 parentAttributes = 0;
            const uint32 error = Platform::GetFileAttributes(parent.c_str(), &parentAttributes);
            if (error == 0)
            {
                if (!(parentAttributes & Platform::kFileAttributeDirectory))
                    return kDirectoryNotFoundError;
                return (flags & kNormalizeParentOfFile) ? kNoError : kFileNotFoundError;
            }
            return error == 5 ? kNoSuchVolumeError : FileErrorFromWin32(error);
        }
    }

    if ((flags & kNormalizeParentOfFile) && !(attributes & Platform::kFileAttributeDirectory))
        fullPath = ParentOf(fullPath);
    return CopyOut(fullPath, path, capacity);
}

FileError ResolveShortcut(UTF16TextChar* path, size_t capacity, bool16* isFolder, bool16* wasShortcut)
{
    if (wasShortcut)
        *wasShortcut = kFalse;
    if (isFolder)
        *isFolder = kFalse;
    if (!path)
        return kParamError;
    const size_t length = BoundedPathLength(path, capacity);
    if (length >= capacity)
        return kBadNameError;

    const std::u16string original(path, length);
    std::u16string target;
    if (Platform::LoadShortcutTarget(original.c_str(), target) != 0)
        Platform::LoadShortcutTarget((original + u".lnk").c_str(), target);
    // A target that is empty or too long for the buffer is passed over: the path stays as it was
    // and wasShortcut stays kFalse.
    if (!target.empty() && target.size() < capacity)
    {
        CopyOut(target, path, capacity);
        if (wasShortcut)
            *wasShortcut = kTrue;
    }

    uint32 attributes = 0;
    if (isFolder && Platform::GetFileAttributes(path, &attributes) == 0)
        *isFolder = (attributes & Platform::kFileAttributeDirectory) != 0 ? kTrue : kFalse;
    // Without this flag, a missing target "x" could turn into an existing "x.lnk", and the caller
    // would get a shortcut back instead of an error.
    return NormalizePath(path, capacity, kNormalizeNoShortcutFallback);
}

FileError ResolveShortcutPath(UTF16TextChar* path, bool16* isFolder, bool16* wasShortcut)
{
    return ResolveShortcut(path, kFileRefCapacity, isFolder, wasShortcut);
}

FileError CopyAndResolvePath(const UTF16TextChar* path, FileRef* out, bool16* isFolder, bool16* wasShortcut)
{
    if (const FileError error = CopyExistingPath(path, out))
        return error;
    return ResolveShortcutPath(out->path, isFolder, wasShortcut);
}

FileError ResolveAliasFile(FileRef* ref, bool16* isFolder, bool16* wasShortcut)
{
    if (!ref)
        return kParamError;
    // A local reference takes the intermediate results, so ref keeps its path on failure.
    FileRef resolved;
    const FileError error = CopyAndResolvePath(ref->path, &resolved, isFolder, wasShortcut);
    if (error == kNoError)
        CopyFileRef(resolved.path, ref);
    return error;
}
