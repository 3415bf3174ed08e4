#include "files/SetAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Host
{
namespace
{
constexpr int kMostCopies = 10000;

// 0, or the error of a rename that never replaces; where the file system has no such rename,
// a hard link then the removal of the old name does the same.
int MoveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}
} // namespace

bool SetAsideDamaged(const std::string& path, dev_t device, ino_t inode, std::string& aside, std::string& problem)
{
    struct stat now{};
    if (::lstat(path.c_str(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != device || now.st_ino != inode)
    {
        problem = "\"" + path + "\" changed while it was read";
        return false;
    }
    for (int copy = 0; copy < kMostCopies; ++copy)
    {
        const std::string candidate = path + ".damaged" + (copy == 0 ? std::string() : "." + std::to_string(copy));
        const int error = MoveWithoutReplacing(path, candidate);
        if (error == 0)
        {
            aside = candidate;
            return true;
        }
        if (error != EEXIST)
        {
            problem = "cannot rename \"" + path + "\" to \"" + candidate + "\": " + std::strerror(error);
            return false;
        }
    }
    problem = "\"" + path + "\" has " + std::to_string(kMostCopies) + " damaged copies beside it already";
    return false;
}
} // namespace Host
