#include "platform/DataProtection.h"

#include <cerrno>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/KnownFolders.h"
#include "platform/PathEncoding.h"

namespace Platform
{
namespace
{
constexpr uint8_t kMagic[4] = {'V', 'D', 'P', 1};
constexpr size_t kKeySize = crypto_secretbox_KEYBYTES;
constexpr size_t kNonceSize = crypto_secretbox_NONCEBYTES;
static_assert(kKeySize == 32 && kNonceSize == 24 && crypto_secretbox_MACBYTES == 16,
              "the sealed form's layout");

constexpr const char* kKeyFolders[] = {"OSPlatform", "Protect"};
constexpr const char* kKeyFileName = "user.key";

// Key bytes that are wiped when they go.
struct Key
{
    uint8_t bytes[kKeySize];
    Key() { sodium_memzero(bytes, sizeof bytes); }
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
};

bool Ready()
{
    return sodium_init() >= 0;
}

// A folder of the key's path: a directory (not a link) of this user; the key's own folder, like
// the key, also closed to everyone else.
bool IsOurFolder(const std::string& folder, bool closedToOthers)
{
    struct stat info;
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (!closedToOthers || (info.st_mode & 077) == 0);
}

// The user's local application-data folder, UTF-8; empty when it is not known.
std::string LocalAppDataFolder(bool create)
{
    std::u16string base;
    std::string folder;
    if (GetKnownFolderPath(KnownFolder::LocalAppData, create ? kKnownFolderCreate : 0, base) != kHResultOk ||
        !Utf8PathFromUtf16(base.c_str(), folder))
        return std::string();
    return folder;
}

// The key's folder, made when asked; empty when it is not known or not fit to hold the key.
std::string KeyFolder(bool create)
{
    std::string folder = LocalAppDataFolder(create);
    if (folder.empty())
        return folder;
    for (const char* name : kKeyFolders)
    {
        folder += '/';
        folder += name;
        if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return std::string();
        if (!IsOurFolder(folder, name == kKeyFolders[std::size(kKeyFolders) - 1]))
            return std::string();
    }
    return folder;
}

bool ReadFully(int fd, uint8_t* buffer, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteFully(int fd, const uint8_t* buffer, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const ssize_t n = ::write(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// 0 read; otherwise the errno of the failure (EACCES for a key file that is not fit to use).
int ReadKeyFile(const std::string& path, Key& key)
{
    // Not blocking: a FIFO in the key's place must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat info;
    int result = 0;
    if (::fstat(fd, &info) != 0)
        result = errno;
    else if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0 ||
             info.st_size != static_cast<off_t>(kKeySize) || !ReadFully(fd, key.bytes, kKeySize))
        result = EACCES;
    ::close(fd);
    return result;
}

// Writes a new key under a name of its own, then links it to the key's name, so that no
// process ever reads a key file that is not complete and an existing key is never replaced.
bool MakeKeyFile(const std::string& folder, const std::string& path)
{
    uint8_t suffix[8];
    randombytes_buf(suffix, sizeof suffix);
    char hex[2 * sizeof suffix + 1];
    sodium_bin2hex(hex, sizeof hex, suffix, sizeof suffix);
    const std::string temporary = folder + "/." + kKeyFileName + "-" + hex;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    Key key;
    randombytes_buf(key.bytes, kKeySize);
    const bool written = ::fchmod(fd, 0600) == 0 && WriteFully(fd, key.bytes, kKeySize) && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = written && (::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temporary.c_str());
    return linked;
}

bool LoadKey(bool create, Key& key)
{
    const std::string folder = KeyFolder(create);
    if (folder.empty())
        return false;
    const std::string path = folder + "/" + kKeyFileName;
    const int error = ReadKeyFile(path, key);
    if (error == 0)
        return true;
    if (error != ENOENT || !create || !MakeKeyFile(folder, path))
        return false;
    return ReadKeyFile(path, key) == 0;
}
} // namespace

bool ProtectData(const uint8_t* bytes, size_t length, std::vector<uint8_t>& sealed)
{
    sealed.clear();
    if ((!bytes && length) || length > SIZE_MAX - kProtectedDataOverhead || !Ready())
        return false;
    Key key;
    if (!LoadKey(true, key))
        return false;
    sealed.resize(kProtectedDataOverhead + length);
    std::memcpy(sealed.data(), kMagic, sizeof kMagic);
    uint8_t* nonce = sealed.data() + sizeof kMagic;
    randombytes_buf(nonce, kNonceSize);
    static const uint8_t kNothing = 0;
    if (crypto_secretbox_easy(nonce + kNonceSize, length ? bytes : &kNothing, length, nonce, key.bytes) != 0)
    {
        sealed.clear();
        return false;
    }
    return true;
}

bool UnprotectData(const uint8_t* sealed, size_t length, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (!sealed || length < kProtectedDataOverhead || std::memcmp(sealed, kMagic, sizeof kMagic) != 0 ||
        !Ready())
        return false;
    Key key;
    if (!LoadKey(false, key))
        return false;
    const uint8_t* nonce = sealed + sizeof kMagic;
    const size_t cipherLength = length - sizeof kMagic - kNonceSize;
    bytes.resize(cipherLength - crypto_secretbox_MACBYTES);
    uint8_t scratch = 0;
    if (crypto_secretbox_open_easy(bytes.empty() ? &scratch : bytes.data(), nonce + kNonceSize, cipherLength,
                                   nonce, key.bytes) != 0)
    {
        sodium_memzero(bytes.data(), bytes.size());
        bytes.clear();
        return false;
    }
    return true;
}

std::string DataProtectionKeyPath()
{
    std::string path = LocalAppDataFolder(false);
    if (path.empty())
        return path;
    for (const char* name : kKeyFolders)
        (path += '/') += name;
    return path + "/" + kKeyFileName;
}
} // namespace Platform
