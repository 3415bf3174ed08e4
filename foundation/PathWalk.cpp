/*
 * Resolves path texts against the file system, one component at a time. ResolvePath picks a
 * starting folder from the way the text begins, stores it in the reference and lets
 * WalkRelativePath extend that same buffer with the rest. Each appended name is normalised before
 * the next is added, so missing folders and shortcuts are dealt with where they occur. After an
 * error the buffer may hold a partial path.
 */
#include "foundation/PathWalk.h"

#include <string>
#include <vector>

#include "foundation/PathComponents.h"
#include "foundation/PathNormalize.h"
#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"

namespace
{
bool IsTextSeparator(UTF16TextChar c)
{
    return c == u'/' || c == u'\\';
}

struct Component
{
    size_t start;
    size_t length;
};

bool IsSkipped(const UTF16TextChar* text, const Component& c)
{
    return c.length == 0 || (c.length == 1 && text[c.start] == u'.');
}

bool IsParent(const UTF16TextChar* text, const Component& c)
{
    return c.length == 2 && text[c.start] == u'.' && text[c.start + 1] == u'.';
}

FileError StartAt(FileRef* out, const std::u16string& folder, FileError missing)
{
    if (folder.size() >= kFileRefCapacity)
        return kBadNameError;
    CopyFileRef(folder.c_str(), out);
    return IsExistingFolder(out->path) ? kNoError : missing;
}
} // namespace

FileError WalkRelativePath(UTF16TextChar* folderPath, const UTF16TextChar* text, size_t length)
{
    if (length == 0)
        return kNoError;
    if (!text || !IsNonEmptyPath(folderPath))
        return kParamError;
    if (!IsExistingFolder(folderPath))
        return kDirectoryNotFoundError;

    std::vector<Component> components;
    size_t start = 0;
    // The loop runs to i == length so that the text after the final separator becomes a component
    // too: "a//b/" gives "a", "", "b" and "".
    for (size_t i = 0; i <= length; ++i)
    {
        if (i == length || IsTextSeparator(text[i]))
        {
            components.push_back({start, i - start});
            start = i + 1;
        }
    }
    // For "a//b/" last becomes 2, so the trailing separator does not make "b" a folder that must
    // exist. When every component is skipped, last stays at the size and matches none.
    size_t last = components.size();
    for (size_t i = components.size(); i-- > 0;)
    {
        if (!IsSkipped(text, components[i]))
        {
            last = i;
            break;
        }
    }

    for (size_t i = 0; i < components.size(); ++i)
    {
        const Component& c = components[i];
        if (IsSkipped(text, c))
            continue;
        if (IsParent(text, c))
        {
            // A shortcut named before ".." has already been replaced by its target, so this goes
            // up from the target, not from the shortcut.
            RemoveLastPathComponent(folderPath);
            continue;
        }
        const bool isLast = i == last;
        FileError error = AppendPathComponent(folderPath, kFileRefCapacity, text + c.start, c.length);
        if (error == kNoError)
            error = NormalizePath(folderPath, kFileRefCapacity, 0);
        // If only "a.lnk" exists for "a/b", NormalizePath has just put that name in the buffer,
        // and its target is needed before "b" can be appended. A shortcut in the last place is
        // left unresolved.
        if (error == kNoError && !isLast)
            error = ResolveShortcut(folderPath, kFileRefCapacity, nullptr, nullptr);
        if (error != kNoError)
            return error == kFileNotFoundError && !isLast ? kDirectoryNotFoundError : error;
    }
    return kNoError;
}

FileError ResolvePath(FileRef* out, const UTF16TextChar* text, size_t length, const UTF16TextChar* base,
                      uint32 flags)
{
    (void)flags;
    if (!out)
        return kParamError;
    if (!text)
        length = 0;

    // This test must precede the single-separator one, which would also match. Both separators
    // must be the same: "/\" goes on to the root branch.
    if (length >= 4 && IsTextSeparator(text[0]) && text[1] == text[0])
    {
        // A network share: //server/share/ must exist before anything below it counts.
        size_t i = 2;
        while (i < length && !IsTextSeparator(text[i]))
            ++i;
        const size_t serverEnd = i;
        if (serverEnd == 2 || i >= length)
            return kNoSuchVolumeError;
        const size_t shareStart = ++i;
        while (i < length && !IsTextSeparator(text[i]))
            ++i;
        if (i == shareStart)
            return kNoSuchVolumeError;
        std::u16string prefix(2, Platform::kPathSeparator);
        prefix.append(text + 2, serverEnd - 2);
        prefix += Platform::kPathSeparator;
        prefix.append(text + shareStart, i - shareStart);
        prefix += Platform::kPathSeparator;
        // An embedded NUL would end the path early once it is passed on as a C string, and a
        // different folder would be tested.
        if (prefix.find(u'\0') != std::u16string::npos)
            return kBadNameError;
        if (const FileError error = StartAt(out, prefix, kNoSuchVolumeError))
            return error;
        // For "//s/x/a" the prefix covers "//s/x" and i is 5; the walk gets "/a", whose empty
        // first component is skipped.
        return WalkRelativePath(out->path, text + i, length - i);
    }

    if (length >= 1 && IsTextSeparator(text[0]))
    {
        // No drive letters here: a leading separator is the root.
        std::u16string root;
        const UTF16TextChar rootText[] = {Platform::kPathSeparator, 0};
        if (const uint32 error = Platform::GetFullPathName(rootText, root))
            return FileErrorFromWin32(error);
        if (const FileError error = StartAt(out, root, kNoSuchVolumeError))
            return error;
        return WalkRelativePath(out->path, text + 1, length - 1);
    }

    if (length >= 2 && text[0] == u'~' && IsTextSeparator(text[1]))
    {
        std::u16string profile;
        if (const Platform::HResult result =
                Platform::GetKnownFolderPath(Platform::KnownFolder::Profile, 0, profile))
            return FileErrorFromHResult(result);
        if (profile.empty())
            return kDirectoryNotFoundError;
        if (const FileError error = StartAt(out, profile, kNoSuchVolumeError))
            return error;
        return WalkRelativePath(out->path, text + 2, length - 2);
    }

    if (!base)
        return kNoSuchVolumeError;
    if (const FileError error = CopyFileRef(base, out))
        return error;
    // The flag lets base be a file, whose folder becomes the start; a base that does not exist
    // gives its parent folder, if that exists.
    if (const FileError error = NormalizePath(out->path, kFileRefCapacity, kNormalizeParentOfFile))
        return error;
    return WalkRelativePath(out->path, text, length);
}
