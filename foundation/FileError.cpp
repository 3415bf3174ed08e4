/*
 * Folds Windows error numbers into the smaller set of classic Mac OS file errors, several of them
 * often sharing one result. Shell results are reduced to a Windows number first and go through the
 * same switch.
 */
#include "foundation/FileError.h"

FileError FileErrorFromWin32(uint32 error)
{
    switch (error)
    {
    case 0:
        return kNoError;
    case 39:
    case 112:
        return kDiskFullError;
    case 15:
    case 20:
    case 34:
    case 53:
    case 55:
    case 1200:
        return kNoSuchVolumeError;
    case 111:
    case 123:
    case 154:
    case 206:
    case 208:
        return kBadNameError;
    case 38:
        return kEndOfFileError;
    case 4:
    case 36:
        return kTooManyFilesOpenError;
    case 2:
    case 3:
        return kFileNotFoundError;
    case 19:
        return kWriteProtectedError;
    case 33:
        return kFileLockedError;
    case 80:
    case 183:
        return kDuplicateNameError;
    case 5:
    case 65:
        return kAccessDeniedError;
    case 6:
    case 9:
        return kBadReferenceError;
    case 21:
    case 70:
    case 72:
    case 1112:
        return kVolumeOfflineError;
    case 32:
        return kPermissionError;
    case 82:
        return kWritePermissionError;
    case 14:
        return kMemoryFullError;
    case 161:
    case 267:
    case 1110:
    case 1203:
        return kDirectoryNotFoundError;
    case 18:
        return kNoMoreItemsError;
    default:
        return kIOError;
    }
}

// The cast to unsigned comes first because failing results are negative. 0x80070005 keeps 5 and
// becomes kAccessDeniedError; the upper half, with the severity and facility, plays no part.
FileError FileErrorFromHResult(int32 result)
{
    return FileErrorFromWin32(static_cast<uint32>(result) & 0xFFFFu);
}
