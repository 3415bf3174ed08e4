#pragma once
#include <cstdarg>

#include "foundation/ProductVersion.h"

// One diagnostic line of the core plug-in on the debugger output, behind the prefix
// "Veltro <version>: ", cut to 4,079 bytes including the prefix. The format is printf's, with %S
// standing for a NUL-terminated UTF-16 text (const UTF16TextChar*), written as UTF-8; %n is not
// honoured. Each conversion is formatted straight into the line, a width or precision larger
// than the line taken as the line's length (kLogDebugBufferSize). A message that cannot be
// formatted (a conversion printf refuses, no memory) is not written; nothing is thrown. Any
// thread.
void LogDebug(const char* format, ...);
void LogDebugV(const char* format, va_list arguments);

constexpr int kLogDebugBufferSize = 4080;
constexpr const char* kLogDebugPrefix = "Veltro " VELTRO_VERSION_TEXT ": ";
