/*
 * Carries out Windows-style file calls with POSIX ones. Paths are converted from UTF-16 to UTF-8
 * before a system call, and errno values come back as Windows error numbers. Full paths are worked
 * out on the UTF-16 text alone; the system is asked only for the current folder, and only when the
 * path is relative.
 */
#include "platform/FileSystem.h"

#include <cerrno>
#include <climits>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathEncoding.h"
#include "platform/Win32Errors.h"

namespace Platform
{
namespace
{
uint32_t CurrentFolder(std::u16string& folder)
{
    std::vector<char> buffer(PATH_MAX);
    while (!getcwd(buffer.data(), buffer.size()))
    {
        // ERANGE means that the buffer is too small, so it is doubled and the call repeated; other
        // errors end the loop.
        if (errno != ERANGE)
            return Win32ErrorFromErrno(errno);
        buffer.resize(buffer.size() * 2);
    }
    const std::string text(buffer.data());
    return Utf16PathFromUtf8(text.data(), text.size(), folder) ? kWin32Success : kWin32InvalidName;
}
} // namespace

uint32_t GetFileAttributes(const char16_t* path, uint32_t* attributes)
{
    if (!path || !attributes)
        return kWin32InvalidParameter;
    std::string native;
    if (!Utf8PathFromUtf16(path, native))
        return kWin32InvalidName;
    struct stat info;
    if (stat(native.c_str(), &info) != 0)
        return Win32ErrorFromErrno(errno);
    *attributes = S_ISDIR(info.st_mode) ? kFileAttributeDirectory : kFileAttributeNormal;
    return kWin32Success;
}

uint32_t CreateDirectory(const char16_t* path)
{
    if (!path)
        return kWin32InvalidParameter;
    std::string native;
    if (!Utf8PathFromUtf16(path, native))
        return kWin32InvalidName;
    if (native.empty())
        return kWin32PathNotFound;
    // ENOENT here means that the parent is missing, so it is reported as a path error and not left
    // to the general conversion. The mode 0777 is still reduced by the process's umask.
    if (mkdir(native.c_str(), 0777) != 0)
        return errno == ENOENT ? kWin32PathNotFound : Win32ErrorFromErrno(errno);
    return kWin32Success;
}

uint32_t GetFullPathName(const char16_t* path, std::u16string& fullPath)
{
    fullPath.clear();
    if (!path)
        return kWin32InvalidParameter;
    std::u16string text(path);
    if (text.empty())
        return kWin32InvalidName;
    if (text[0] != kPathSeparator)
    {
        std::u16string folder;
        if (const uint32_t error = CurrentFolder(folder))
            return error;
        // In the folder "/home/u", "a/../b/" becomes "/home/u/a/../b/" and ends as "/home/u/b/". A
        // doubled separator, as when the current folder is "/", is folded below.
        text = folder + kPathSeparator + text;
    }
    // Noted now because splitting drops the empty component after the last separator.
    const bool trailingSeparator = text.back() == kPathSeparator;

    std::vector<std::u16string> components;
    size_t start = 0;
    // The start may equal the size, as after a trailing separator: substr then gives an empty
    // component, which is skipped. The next start is past the end and stops the loop.
    while (start <= text.size())
    {
        size_t end = text.find(kPathSeparator, start);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string component = text.substr(start, end - start);
        if (component == u"..")
        {
            // A ".." at the root has nothing to remove and is dropped: "/../a" gives "/a".
            if (!components.empty())
                components.pop_back();
        }
        else if (!component.empty() && component != u".")
        {
            components.push_back(component);
        }
        start = end + 1;
    }

    for (const auto& component : components)
    {
        fullPath += kPathSeparator;
        fullPath += component;
    }
    // One test for both cases, so that the root comes out as a single "/" even though it also
    // counts as having a trailing separator.
    if (fullPath.empty() || trailingSeparator)
        fullPath += kPathSeparator;
    return kWin32Success;
}
} // namespace Platform
