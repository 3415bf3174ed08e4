/*
 * Edits and splits NUL-terminated UTF-16 paths as plain text, without asking the file system.
 * Appending and cutting work in the caller's buffer, while the parent text goes to a separate
 * string. Both ways of cutting share one lower bound, taken from the volume prefix or the root.
 */
#include "foundation/PathComponents.h"

#include "foundation/FileRef.h"
#include "platform/FileSystem.h"

namespace
{
constexpr UTF16TextChar kSeparator = Platform::kPathSeparator;

size_t Length(const UTF16TextChar* path)
{
    return std::char_traits<UTF16TextChar>::length(path);
}

// The shortest text a cut may leave: the volume prefix, or the root's separator.
size_t MinimumLength(const UTF16TextChar* path)
{
    // "//server/share/a" gives 14, "/a" gives 1 and "a/b" gives 0.
    const size_t prefix = static_cast<size_t>(SkipVolumePrefix(path) - path);
    if (prefix == 0 && path[0] == kSeparator)
        return 1;
    return prefix;
}
} // namespace

FileError AppendPathComponent(UTF16TextChar* path, size_t capacity, const UTF16TextChar* component,
                              size_t length)
{
    if (!path || (!component && length > 0))
        return kParamError;
    const size_t pathLength = BoundedPathLength(path, capacity);
    // From here pathLength is below capacity, so the subtractions that follow cannot wrap.
    if (pathLength >= capacity)
        return kBadNameError;
    for (size_t i = 0; i < length; ++i)
    {
        // The NUL would end the path there and name another item.
        if (component[i] == 0)
            return kBadNameError;
    }
    // An empty component still gets its separator: "ab" becomes "ab/".
    const size_t separator = pathLength > 0 && path[pathLength - 1] != kSeparator ? 1 : 0;
    // Equality is refused to leave room for the NUL. With capacity 8 and "/ab", 8 - 3 - 1 is 4, so
    // at most 3 characters fit.
    if (length >= capacity - pathLength - separator)
        return kBadNameError;
    if (separator)
        path[pathLength] = kSeparator;
    std::char_traits<UTF16TextChar>::copy(path + pathLength + separator, component, length);
    path[pathLength + separator + length] = 0;
    return kNoError;
}

const UTF16TextChar* FindLastPathComponent(const UTF16TextChar* path)
{
    if (!path)
        return path;
    const UTF16TextChar* last = path;
    for (const UTF16TextChar* p = path; *p; ++p)
    {
        if (*p == kSeparator)
            last = p + 1;
    }
    // For a path ending in a separator this is the terminating NUL, an empty component.
    return last;
}

const UTF16TextChar* SkipVolumePrefix(const UTF16TextChar* path)
{
    // "//" alone and "///a" are not prefixes. The tests run left to right and stop at the NUL, so
    // nothing past it is read.
    if (!path || path[0] != kSeparator || path[1] != kSeparator || path[2] == 0 || path[2] == kSeparator)
        return path;
    const UTF16TextChar* p = path + 2;
    while (*p && *p != kSeparator)
        ++p;
    // The share is optional: "//server" is a prefix as a whole.
    if (*p == kSeparator)
    {
        ++p;
        while (*p && *p != kSeparator)
            ++p;
    }
    return p;
}

void RemoveLastPathComponent(UTF16TextChar* path)
{
    if (!path)
        return;
    const size_t minimum = MinimumLength(path);
    size_t end = Length(path);
    // Three passes drop trailing separators, the name, then the separators before it: "/a/b//"
    // becomes "/a/b", "/a/", "/a".
    while (end > minimum && path[end - 1] == kSeparator)
        --end;
    while (end > minimum && path[end - 1] != kSeparator)
        --end;
    while (end > minimum && path[end - 1] == kSeparator)
        --end;
    // A lone relative name such as "a" has nothing to be cut to and stays whole.
    if (end == 0)
        return;
    path[end] = 0;
}

void GetPathText(const UTF16TextChar* path, std::u16string& out, bool16 whole)
{
    out.clear();
    if (!path)
        return;
    const size_t length = Length(path);
    if (whole)
    {
        out.assign(path, length);
        return;
    }
    const UTF16TextChar* last = FindLastPathComponent(path);
    if (last == path)
        return;
    // Only one separator is dropped, so "/a/b/" gives "/a/b" here, where RemoveLastPathComponent
    // gives "/a".
    size_t cut = static_cast<size_t>(last - path) - 1;
    const size_t minimum = MinimumLength(path);
    // For "/a" the cut is 0 and is raised to 1, keeping the root.
    if (cut < minimum)
        cut = minimum < length ? minimum : length;
    out.assign(path, cut);
}
