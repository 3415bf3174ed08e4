#pragma once
#include <cstdint>

// The Windows error numbers that the platform's file calls report, so that callers map
// one set of numbers whatever the system underneath.
namespace Platform
{
enum Win32Error : uint32_t
{
    kWin32Success = 0,
    kWin32InvalidFunction = 1,
    kWin32FileNotFound = 2,
    kWin32PathNotFound = 3,
    kWin32TooManyOpenFiles = 4,
    kWin32AccessDenied = 5,
    kWin32InvalidHandle = 6,
    kWin32NotEnoughMemory = 8,
    kWin32BadFormat = 11,
    kWin32OutOfMemory = 14,
    kWin32InvalidDrive = 15,
    kWin32NotSameDevice = 17,
    kWin32NoMoreFiles = 18,
    kWin32WriteProtect = 19,
    kWin32NotReady = 21,
    kWin32GenFailure = 31,
    kWin32SharingViolation = 32,
    kWin32LockViolation = 33,
    kWin32HandleDiskFull = 39,
    kWin32NotSupported = 50,
    kWin32BadNetPath = 53,
    kWin32NetworkAccessDenied = 65,
    kWin32FileExists = 80,
    kWin32InvalidParameter = 87,
    kWin32DiskFull = 112,
    kWin32InvalidName = 123,
    kWin32DirNotEmpty = 145,
    kWin32BadPathName = 161,
    kWin32AlreadyExists = 183,
    kWin32FileNameTooLong = 206,
    kWin32FileTooLarge = 223,
    kWin32Directory = 267,
    kWin32NoMediaInDrive = 1112,
    kWin32IoDevice = 1117,
    kWin32CantResolveFilename = 1921,
};

// The Windows error number for an errno value (0 for 0). Callers that know better, such
// as a folder whose parent is missing, refine ENOENT themselves.
uint32_t Win32ErrorFromErrno(int error);

// The shell's result form of a Windows error: 0 stays 0 (S_OK), anything else becomes
// 0x8007xxxx (HRESULT_FROM_WIN32).
typedef int32_t HResult;
constexpr HResult kHResultOk = 0;
constexpr HResult HResultFromWin32(uint32_t error)
{
    return error == 0 ? kHResultOk : static_cast<HResult>(0x80070000u | (error & 0xFFFFu));
}
} // namespace Platform
