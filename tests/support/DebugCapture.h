/*
 * Construction installs a static callback with the object as its context; each text it receives is
 * appended under the mutex that the readers take too. Destruction clears the sink instead of
 * restoring an earlier one, so captures must not overlap.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/DebugOutput.h"

// Collects the debugger output for the life of the object.
class DebugCapture
{
public:
    DebugCapture() { Platform::SetDebugOutputSink(&DebugCapture::Sink, this); }
    ~DebugCapture() { Platform::SetDebugOutputSink(nullptr, nullptr); }
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fLines;
    }
    // Puts nothing between the texts, so a message sent in several calls can still be found whole.
    std::string All() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        std::string all;
        for (const auto& line : fLines)
            all += line;
        return all;
    }

private:
    static void Sink(void* context, const char* text)
    {
        auto* self = static_cast<DebugCapture*>(context);
        std::lock_guard<std::mutex> lock(self->fMutex);
        self->fLines.emplace_back(text);
    }
    mutable std::mutex fMutex;
    std::vector<std::string> fLines;
};
