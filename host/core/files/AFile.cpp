/*
 * Edits the path held in fFile and asks the file system about it. With an empty path the queries
 * and MakeFile return false and ResolvePathAliases does nothing, all before any system call.
 */
#include "AFile.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace adobe
{
namespace afl
{
void AFile::AppendName(const PMString& name)
{
    AppendName(name.GetUTF8String().c_str());
}

void AFile::AppendName(const char* utf8Name)
{
    if (!utf8Name || !*utf8Name)
        return;
    std::string path = fFile.GetUTF8Path();
    // An empty path gets no slash, so the first name stays relative: "" plus "a" gives "a", while
    // "/x" plus "a" gives "/x/a".
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += utf8Name;
    fFile.SetPath(path);
}

bool AFile::Exists() const
{
    struct stat info;
    return !fFile.IsEmpty() && ::stat(fFile.GetUTF8Path().c_str(), &info) == 0;
}

bool AFile::IsValid() const
{
    const std::string& path = fFile.GetUTF8Path();
    return !path.empty() && path[0] == '/' && path.find('\0') == std::string::npos;
}

void AFile::ResolvePathAliases()
{
    if (fFile.IsEmpty())
        return;
    // realpath fails unless the whole path exists; the stored path then stays as it was.
    char* resolved = ::realpath(fFile.GetUTF8Path().c_str(), nullptr);
    if (!resolved)
        return;
    fFile.SetPath(resolved);
    std::free(resolved);
}

bool AFile::GetAttribute(int32 attribute) const
{
    if (fFile.IsEmpty())
        return false;
    const char* path = fFile.GetUTF8Path().c_str();
    struct stat own;
    // lstat looks at a link itself, so a link to a folder does not count as a folder; the link
    // case below follows it with stat.
    if (::lstat(path, &own) != 0)
        return false;
    switch (attribute)
    {
    case kAttributeIsFolder:
        return S_ISDIR(own.st_mode);
    case kAttributeIsLinkToFolder:
    {
        struct stat target;
        return S_ISLNK(own.st_mode) && ::stat(path, &target) == 0 && S_ISDIR(target.st_mode);
    }
    default:
        return false;
    }
}

bool AFile::MakeFile(bool truncate)
{
    if (fFile.IsEmpty())
        return false;
    // Without truncate, O_EXCL makes an existing file a failure; with it, an existing file is
    // emptied.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : O_EXCL);
    const int descriptor = ::open(fFile.GetUTF8Path().c_str(), flags, 0644);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}
} // namespace afl
} // namespace adobe
