/*
 * Finds the user's and the shared standard folders from the environment, the password database and
 * the desktop's user-dirs.dirs file. FolderPath picks a UTF-8 path by these rules, with an empty
 * string for "not known"; GetKnownFolderPath then trims it, checks or creates the folder, and
 * converts the path to UTF-16 last. The temporary folder takes a shorter way: its path is formed
 * and converted without looking at the disk.
 */
#include "platform/KnownFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PathEncoding.h"

namespace Platform
{
namespace
{
constexpr const char* kPublicProfile = "/home/Public";

// Null, empty and relative values all fail, so the callers treat such a variable as if it were not
// set.
bool IsAbsolute(const char* value)
{
    return value && value[0] == '/';
}

std::string WithoutTrailingSeparators(std::string path)
{
    // The size test keeps the root: "/" stays "/", while "/a//" becomes "/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// HOME goes before the password database. The result is empty when neither gives an absolute path,
// and callers must test for that before adding to it.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home))
        return WithoutTrailingSeparators(home);
    // The strings of the entry lie in this buffer, so pw_dir has to be copied into a string before
    // the function returns. An entry that does not fit makes the call fail, which counts as no
    // home.
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir))
        return WithoutTrailingSeparators(found->pw_dir);
    return std::string();
}

std::string ConfigFolder(const std::string& home)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsolute(config))
        return config;
    return home.empty() ? std::string() : home + "/.config";
}

// One entry of user-dirs.dirs: XDG_NAME_DIR="$HOME/..." or an absolute path in quotes.
std::string ReadUserDir(const std::string& home, const char* key, const char* fallback)
{
    const std::string config = ConfigFolder(home);
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    std::string found;
    // The "=" belongs to the prefix, so a longer name that merely begins with the key does not
    // match.
    const std::string prefix = std::string(key) + "=";
    while (std::getline(file, line))
    {
        size_t p = line.find_first_not_of(" \t");
        if (p == std::string::npos || line.compare(p, prefix.size(), prefix) != 0)
            continue;
        p += prefix.size();
        if (p >= line.size() || line[p] != '"')
            continue;
        std::string value;
        bool closed = false;
        for (++p; p < line.size(); ++p)
        {
            // A backslash takes the next character literally, so an escaped quote becomes part of
            // the value and does not close it.
            if (line[p] == '\\' && p + 1 < line.size())
                value += line[++p];
            else if (line[p] == '"')
            {
                closed = true;
                break;
            }
            else
                value += line[p];
        }
        if (!closed)
            continue;
        // With the home "/home/u", "$HOME/Work" becomes "/home/u/Work". The check of the sixth
        // character keeps out names such as "$HOMEX", which then fail the absolute test and are
        // skipped.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
        {
            if (home.empty())
                continue;
            value = home + value.substr(5);
        }
        else if (!IsAbsolute(value.c_str()))
        {
            continue;
        }
        found = WithoutTrailingSeparators(value); // the last entry wins, as when the shell reads the file
    }
    // Reached with nothing found when the file is missing or has no usable entry; the fallback
    // name under the home folder is then used.
    if (!found.empty())
        return found;
    return home.empty() ? std::string() : home + "/" + fallback;
}

std::string FolderPath(KnownFolder folder)
{
    const std::string home = HomeFolder();
    switch (folder)
    {
    case KnownFolder::RoamingAppData:
        return ConfigFolder(home);
    case KnownFolder::LocalAppData:
    {
        const char* data = std::getenv("XDG_DATA_HOME");
        if (IsAbsolute(data))
            return data;
        return home.empty() ? std::string() : home + "/.local/share";
    }
    case KnownFolder::ProgramData:
        return "/var/lib";
    case KnownFolder::Desktop:
        return ReadUserDir(home, "XDG_DESKTOP_DIR", "Desktop");
    case KnownFolder::Documents:
        return ReadUserDir(home, "XDG_DOCUMENTS_DIR", "Documents");
    case KnownFolder::Downloads:
        return ReadUserDir(home, "XDG_DOWNLOAD_DIR", "Downloads");
    case KnownFolder::Profile:
        return home;
    case KnownFolder::PublicDesktop:
        return std::string(kPublicProfile) + "/Desktop";
    case KnownFolder::PublicDocuments:
        return std::string(kPublicProfile) + "/Documents";
    case KnownFolder::PublicDownloads:
        return std::string(kPublicProfile) + "/Downloads";
    }
    // For a value that no case lists; the empty path becomes a path-not-found error in
    // GetKnownFolderPath.
    return std::string();
}

// These folders are created even when the caller does not ask for it, and with mode 0700 instead
// of 0755.
bool IsPrivateFolder(KnownFolder folder)
{
    return folder == KnownFolder::RoamingAppData || folder == KnownFolder::LocalAppData;
}

// mkdir -p: every missing folder on the way, each with the given mode.
uint32_t CreateFolderTree(const std::string& path, mode_t mode)
{
    // The search starts at 1 to pass over the leading separator: "/a/b" makes "/a", then "/a/b",
    // and returns. Folders that exist keep their mode, since EEXIST is accepted without a change.
    for (size_t p = path.find('/', 1);; p = path.find('/', p + 1))
    {
        const std::string part = p == std::string::npos ? path : path.substr(0, p);
        if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return Win32ErrorFromErrno(errno);
        if (p == std::string::npos)
            return kWin32Success;
    }
}

uint32_t VerifyFolder(const std::string& path, bool create, mode_t mode)
{
    struct stat info;
    // An existing item is never altered: a folder succeeds, also through a link, and anything else
    // is an error. Only ENOENT leads on to creation.
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? kWin32Success : kWin32Directory;
    if (errno != ENOENT)
        return Win32ErrorFromErrno(errno);
    if (!create)
        return kWin32FileNotFound;
    if (const uint32_t error = CreateFolderTree(path, mode))
        return error;
    // Checked again because EEXIST does not prove that there is a folder: a link to a missing
    // target gives ENOENT above and EEXIST in mkdir, and ends here as an error.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? kWin32Success : kWin32Directory;
}
} // namespace

HResult GetKnownFolderPath(KnownFolder folder, uint32_t flags, std::u16string& path)
{
    path.clear();
    const std::string native = WithoutTrailingSeparators(FolderPath(folder));
    if (native.empty())
        return HResultFromWin32(kWin32PathNotFound);
    const bool create = (flags & kKnownFolderCreate) != 0 || IsPrivateFolder(folder);
    if (const uint32_t error = VerifyFolder(native, create, IsPrivateFolder(folder) ? 0700 : 0755))
        return HResultFromWin32(error);
    // Last, so the output stays empty when the folder could not be found or made.
    if (!Utf16PathFromUtf8(native.data(), native.size(), path))
        return HResultFromWin32(kWin32InvalidName);
    return kHResultOk;
}

uint32_t GetTempPath(std::u16string& path)
{
    path.clear();
    const char* tmp = std::getenv("TMPDIR");
    std::string native = IsAbsolute(tmp) ? tmp : "/tmp";
    // The text is never empty here, so back() is valid. The result ends in a separator, "/tmp"
    // giving "/tmp/", and a file name can be appended directly.
    if (native.back() != '/')
        native += '/';
    return Utf16PathFromUtf8(native.data(), native.size(), path) ? kWin32Success : kWin32InvalidName;
}
} // namespace Platform
