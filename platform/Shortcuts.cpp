/*
 * Reads one symbolic link and gives its target as UTF-16. The path goes to UTF-8 for the system
 * calls, and the link's text is joined to the link's folder when relative, then converted back.
 */
#include "platform/Shortcuts.h"

#include <cerrno>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathEncoding.h"
#include "platform/Win32Errors.h"

namespace Platform
{
uint32_t LoadShortcutTarget(const char16_t* path, std::u16string& target)
{
    target.clear();
    if (!path)
        return kWin32InvalidParameter;
    std::string native;
    if (!Utf8PathFromUtf16(path, native))
        return kWin32InvalidName;
    // lstat describes the link itself; stat would follow it and report the item behind it.
    struct stat info;
    if (lstat(native.c_str(), &info) != 0)
        return Win32ErrorFromErrno(errno);
    if (!S_ISLNK(info.st_mode))
        return kWin32BadFormat;

    std::vector<char> buffer(256);
    for (;;)
    {
        const ssize_t length = readlink(native.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return Win32ErrorFromErrno(errno);
        // readlink cuts a long text without an error, so a full buffer may be incomplete: 256
        // bytes read into 256 are read again into 512.
        if (static_cast<size_t>(length) < buffer.size())
        {
            buffer.resize(static_cast<size_t>(length));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    std::string resolved(buffer.begin(), buffer.end());
    if (!resolved.empty() && resolved[0] != '/')
    {
        // A link "/a/b" holding "../c" gives "/a/../c"; the dots are not collapsed.
        const size_t slash = native.rfind('/');
        if (slash != std::string::npos)
            resolved = native.substr(0, slash + 1) + resolved;
    }
    return Utf16PathFromUtf8(resolved.data(), resolved.size(), target) ? kWin32Success : kWin32InvalidName;
}
} // namespace Platform
