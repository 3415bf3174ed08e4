#pragma once
#include "HostTypes.h"

// Results of the file layer: classic Mac OS file-system error numbers; 0 is success.
typedef int16 FileError;

constexpr FileError kNoError = 0;
constexpr FileError kDiskFullError = -34;
constexpr FileError kNoSuchVolumeError = -35;
constexpr FileError kIOError = -36;
constexpr FileError kBadNameError = -37;
constexpr FileError kEndOfFileError = -39;
constexpr FileError kTooManyFilesOpenError = -42;
constexpr FileError kFileNotFoundError = -43;
constexpr FileError kWriteProtectedError = -44;
constexpr FileError kFileLockedError = -45;
constexpr FileError kDuplicateNameError = -48;
constexpr FileError kAccessDeniedError = -49;
constexpr FileError kParamError = -50;
constexpr FileError kBadReferenceError = -51;
constexpr FileError kVolumeOfflineError = -53;
constexpr FileError kPermissionError = -54;
constexpr FileError kWritePermissionError = -61;
constexpr FileError kMemoryFullError = -108;
constexpr FileError kDirectoryNotFoundError = -120;
constexpr FileError kNoMoreItemsError = -1417;

// A Windows error number; every number without a row of its own is an I/O error.
FileError FileErrorFromWin32(uint32 error);
// A shell result, by its low 16 bits.
FileError FileErrorFromHResult(int32 result);
