#pragma once
#include <cstdarg>

// A diagnostic line on the debugger output, without prefix or line end, cut to 4,079
// characters. Any thread.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugPrintV(const char* format, va_list arguments);

constexpr int kDebugPrintBufferSize = 4080;
