#include "platform/DebugOutput.h"

#include <cstdio>
#include <mutex>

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
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void SetDebugOutputSink(DebugOutputSink sink, void* context)
{
    std::lock_guard<std::mutex> lock(gSinkMutex);
    gSink = sink;
    gSinkContext = context;
}
} // namespace Platform
