/*
 * Opens a path for reading if it leads to a regular file, then reads from the open descriptor by
 * offset. Open checks the type by name and again on the descriptor, and ReadAt loops until it has
 * the full count. ReadWhole joins the two under a size limit. Failures come back as a status or
 * false, with a text that says why.
 */
#include "files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Host
{
namespace
{
std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

RegularFile::Status NotAFile(const std::string& path, mode_t mode, std::string& problem)
{
    problem = Quoted(path) + " is " + DescribeFileType(mode) + ", not a file";
    return RegularFile::Status::kNotRegular;
}

RegularFile::Status Failed(const std::string& path, int error, std::string& problem)
{
    problem = "cannot open " + Quoted(path) + ": " + std::strerror(error);
    // ENOTDIR means that a part on the way is not a folder, so nothing can exist under the name.
    return error == ENOENT || error == ENOTDIR ? RegularFile::Status::kMissing
                                               : RegularFile::Status::kUnreadable;
}
} // namespace

bool NameTheSameFile(const std::string& first, const std::string& second)
{
    struct stat a{}, b{};
    const bool firstExists = ::stat(first.c_str(), &a) == 0;
    const bool secondExists = ::stat(second.c_str(), &b) == 0;
    // Links lead stat to the same device and inode. If just one path can be looked up, they are
    // not the same file; a stat that fails for any reason counts as not existing.
    if (firstExists || secondExists)
        return firstExists && secondExists && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    std::error_code error;
    // With no file to compare, the text decides: "a/../b" and "./b" become the same absolute path.
    const auto absoluteFirst = std::filesystem::absolute(first, error).lexically_normal();
    const auto absoluteSecond = std::filesystem::absolute(second, error).lexically_normal();
    return !error && absoluteFirst == absoluteSecond;
}

const char* DescribeFileType(mode_t mode)
{
    if (S_ISREG(mode))
        return "a regular file";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    // Applies to a mode from lstat, or to the S_IFLNK that Open passes; stat would give the type
    // of the link's target.
    if (S_ISLNK(mode))
        return "a symbolic link";
    return "a special file";
}

RegularFile::~RegularFile()
{
    Close();
}

// The members' default values are set first, so the assignment finds descriptor -1 and has nothing
// to close.
RegularFile::RegularFile(RegularFile&& other) noexcept
{
    *this = std::move(other);
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other)
    {
        // The file held so far must be closed before its descriptor is overwritten, or it would
        // leak.
        Close();
        fDescriptor = other.fDescriptor;
        fPath = std::move(other.fPath);
        fSize = other.fSize;
        fDevice = other.fDevice;
        fInode = other.fInode;
        // Ownership passes to this object; otherwise both destructors would close the same
        // descriptor.
        other.fDescriptor = -1;
    }
    return *this;
}

void RegularFile::Close()
{
    if (fDescriptor >= 0)
        ::close(fDescriptor);
    // Makes a repeated Close, or the destructor after it, do nothing. The size and identity keep
    // their last values.
    fDescriptor = -1;
}

RegularFile::Status RegularFile::Open(const std::string& path, Links links, std::string& problem)
{
    // The object can be reused, and a failed Open leaves it closed rather than on the earlier
    // file.
    Close();
    struct stat before{};
    // With kRefuse, lstat sees the link itself, which then fails the regular file test below.
    const int looked = links == Links::kRefuse ? ::lstat(path.c_str(), &before) : ::stat(path.c_str(), &before);
    if (looked != 0)
        return Failed(path, errno, problem);
    if (!S_ISREG(before.st_mode))
        return NotAFile(path, before.st_mode, problem);
    // Without blocking and without following a link, in case the name was swapped meanwhile.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::kRefuse)
        flags |= O_NOFOLLOW;
    const int descriptor = ::open(path.c_str(), flags);
    if (descriptor < 0)
    {
        // Saved at once, since building the message could change errno.
        const int error = errno;
        // ELOOP is how O_NOFOLLOW refuses a link that took the name's place after the lstat.
        if (error == ELOOP)
            return NotAFile(path, S_IFLNK, problem);
        return Failed(path, error, problem);
    }
    struct stat opened{};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode))
    {
        const mode_t mode = opened.st_mode;
        ::close(descriptor);
        return NotAFile(path, mode, problem);
    }
    fDescriptor = descriptor;
    fPath = path;
    // Taken from the descriptor, not from the earlier look by name, so the values describe the
    // file that is really open.
    fSize = static_cast<uint64_t>(opened.st_size);
    fDevice = opened.st_dev;
    fInode = opened.st_ino;
    return Status::kOpen;
}

bool RegularFile::ReadAt(uint64_t offset, void* out, size_t count, std::string& problem) const
{
    auto* bytes = static_cast<unsigned char*>(out);
    while (count > 0)
    {
        // Asks for at most 1 GiB (1 << 30) a call, so a count of 2.5 GiB takes at least three
        // rounds. A call may also return less than asked, and the loop then goes on from where it
        // stopped.
        const size_t piece = count > (size_t(1) << 30) ? (size_t(1) << 30) : count;
        const ssize_t got = ::pread(fDescriptor, bytes, piece, static_cast<off_t>(offset));
        // A signal interrupted the call before it read anything, so the same piece is asked for
        // again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            problem = "cannot read " + Quoted(fPath) + ": " + std::strerror(errno);
            return false;
        }
        // Zero means end of file; without this exit the loop would never finish.
        if (got == 0)
        {
            problem = Quoted(fPath) + " ended before its size (it shrank while being read)";
            return false;
        }
        bytes += got;
        count -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

RegularFile::Status RegularFile::ReadWhole(const std::string& path, size_t limit, std::string& text,
                                           std::string& problem)
{
    RegularFile file;
    const Status status = file.Open(path, Links::kFollow, problem);
    if (status != Status::kOpen)
        return status;
    // Checked before the memory is taken. A file of exactly limit bytes is accepted.
    if (file.Size() > limit)
    {
        problem = Quoted(path) + " is larger than " + std::to_string(limit) + " bytes";
        return Status::kUnreadable;
    }
    try
    {
        text.assign(static_cast<size_t>(file.Size()), '\0');
    }
    catch (const std::bad_alloc&)
    {
        problem = "no memory to read " + Quoted(path);
        return Status::kUnreadable;
    }
    // On failure text already has the full size and may be partly filled, so its content counts
    // only with kOpen.
    if (!file.ReadAt(0, text.data(), text.size(), problem))
        return Status::kUnreadable;
    return Status::kOpen;
}
} // namespace Host
