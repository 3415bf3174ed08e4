#pragma once
#include <cstddef>
#include <cstdint>

// The host's basic value types.
typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

// The host's boolean is 16 bits wide; it crosses interfaces and streams as such.
typedef int16_t bool16;
constexpr bool16 kFalse = 0;
constexpr bool16 kTrue = 1;

// 0 success, 1 generic failure, 2 cancelled; otherwise a host or plug-in error code.
typedef int32 ErrorCode;
constexpr ErrorCode kSuccess = 0;
constexpr ErrorCode kFailure = 1;
constexpr ErrorCode kCancel = 2;

// The host's null pointer, as the plug-ins write it.
constexpr std::nullptr_t nil = nullptr;

typedef char16_t UTF16TextChar;
typedef uint32_t UTF32TextChar;

// Symbols of the host's libraries that the plug-ins link against.
#define HOST_API __attribute__((visibility("default")))
