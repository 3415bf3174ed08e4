#include "platform/DebugOutput.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace Platform
{
namespace
{
std::mutex gSinkMutex;
DebugOutputSink gSink = nullptr;
void* gSinkContext = nullptr;
} // namespace

void OutputDebugText(const char* text)
{
    if (!text)
        return;
    std::lock_guard<std::mutex> lock(gSinkMutex);
    if (gSink)
    {
        gSink(gSinkContext, text);
        return;
    }
    // Each text is one message; on a terminal or a log file it ends its line.
    std::fputs(text, stderr);
    const size_t length = std::char_traits<char>::length(text);
    if (length == 0 || text[length - 1] != '\n')
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

void SetDebugOutputSink(DebugOutputSink sink, void* context)
{
    std::lock_guard<std::mutex> lock(gSinkMutex);
    gSink = sink;
    gSinkContext = context;
}
} // namespace Platform
