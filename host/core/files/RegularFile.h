#pragma once
// Reading what the user names as a file only when it is a regular file. A folder, FIFO, device
// or socket is named as such instead of being read: a FIFO would block the host, a device may
// never end, and a folder cannot be read at all. A regular file is read no further than the
// size it had when it was opened.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Host
{
class RegularFile
{
public:
    enum class Status
    {
        kOpen,
        kMissing,    // nothing by that name (or a folder on the way is missing)
        kNotRegular, // a folder, FIFO, device, socket, or a refused symbolic link
        kUnreadable, // a regular file that cannot be opened (permissions, I/O)
    };
    enum class Links
    {
        kFollow,
        kRefuse, // a symbolic link as the last part of the path is kNotRegular
    };

    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens for reading. Anything but a regular file is never opened, so that opening has no
    // effect on a device; the file opened is checked again, so a swap in between is caught.
    // On any status but kOpen the problem names the path and what is wrong with it.
    [[nodiscard]] Status Open(const std::string& path, Links links, std::string& problem);
    bool IsOpen() const { return fDescriptor >= 0; }
    // The size and identity at opening.
    uint64_t Size() const { return fSize; }
    dev_t Device() const { return fDevice; }
    ino_t Inode() const { return fInode; }
    // Exactly count bytes from offset; false with the reason when the file ends first or a read
    // fails.
    [[nodiscard]] bool ReadAt(uint64_t offset, void* out, size_t count, std::string& problem) const;
    void Close();

    // Reads a whole regular file of at most limit bytes into text.
    [[nodiscard]] static Status ReadWhole(const std::string& path, size_t limit, std::string& text,
                                          std::string& problem);

private:
    int fDescriptor = -1;
    std::string fPath;
    uint64_t fSize = 0;
    dev_t fDevice = 0;
    ino_t fInode = 0;
};

// True when both paths name one existing file (through links, "." and ".." or hard links
// alike), or name the same place lexically when neither exists.
bool NameTheSameFile(const std::string& first, const std::string& second);

// "a folder", "a FIFO", "a device", "a socket", "a symbolic link", "a regular file" or
// "a special file", for messages.
const char* DescribeFileType(mode_t mode);
} // namespace Host
