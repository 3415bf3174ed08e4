/*
 * Formats a message into a temporary heap buffer and passes it to the debugger output; the
 * variadic form wraps the va_list one. A null format or a failed allocation drops the message
 * silently.
 */
#include "foundation/DebugPrint.h"

#include <cstdio>
#include <cstdlib>

#include "platform/DebugOutput.h"

void DebugPrintV(const char* format, va_list arguments)
{
    if (!format)
        return;
    char* buffer = static_cast<char*>(std::malloc(kDebugPrintBufferSize));
    if (!buffer)
        return;
    std::vsnprintf(buffer, kDebugPrintBufferSize, format, arguments);
    Platform::OutputDebugText(buffer);
    std::free(buffer);
}

void DebugPrint(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    DebugPrintV(format, arguments);
    va_end(arguments);
}
