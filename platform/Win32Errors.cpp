/*
 * Translates errno values to Windows error numbers with one switch and no state. Several errno
 * values share a number, so the result cannot be turned back into the errno. The function takes
 * the value as an argument, so the caller must pick up errno before another call changes it.
 */
#include "platform/Win32Errors.h"

#include <cerrno>

namespace Platform
{
uint32_t Win32ErrorFromErrno(int error)
{
    switch (error)
    {
    case 0:
        return kWin32Success;
    case ENOENT:
        return kWin32FileNotFound;
    case ENOTDIR:
        return kWin32Directory;
    case EACCES:
    case EPERM:
    case EISDIR: // Windows refuses a folder opened as a file with access denied
        return kWin32AccessDenied;
    case EEXIST:
        return kWin32AlreadyExists;
    case ENOSPC:
    // A used-up quota stops writing just as a full disk does, even with space left on the device.
    case EDQUOT:
        return kWin32DiskFull;
    case ENAMETOOLONG:
        return kWin32FileNameTooLong;
    case EILSEQ: // the file system refuses the name's characters
        return kWin32InvalidName;
    case EROFS:
        return kWin32WriteProtect;
    case EMFILE:
    case ENFILE:
        return kWin32TooManyOpenFiles;
    case ENOMEM:
        return kWin32OutOfMemory;
    case EBUSY:
    // ETXTBSY reports a program file in use by execution, which is close to a sharing conflict.
    case ETXTBSY:
        return kWin32SharingViolation;
    case EAGAIN:
        return kWin32LockViolation;
    case EBADF:
        return kWin32InvalidHandle;
    case ENOTEMPTY:
        return kWin32DirNotEmpty;
    case EXDEV:
        return kWin32NotSameDevice;
    case ENODEV:
    case ENXIO:
        return kWin32InvalidDrive;
    case ENOMEDIUM:
        return kWin32NoMediaInDrive;
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH:
        return kWin32BadNetPath;
    case EFBIG:
        return kWin32FileTooLarge;
    case ELOOP:
        return kWin32CantResolveFilename;
    case EINVAL:
        return kWin32InvalidParameter;
    case ENOSYS:
    // On Linux ENOTSUP has the same value as EOPNOTSUPP, so a label of its own would not compile
    // there.
    case EOPNOTSUPP:
        return kWin32NotSupported;
    case EIO:
        return kWin32IoDevice;
    // An unlisted error still gives a nonzero number, so it cannot pass for success.
    default:
        return kWin32GenFailure;
    }
}
} // namespace Platform
