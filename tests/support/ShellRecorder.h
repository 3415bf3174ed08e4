/*
 * The constructor registers a static callback with the object as its context, and the callback
 * keeps the texts in the order they arrive. The destructor registers null, so only one recorder
 * may be alive at a time.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/ShellOpen.h"

// Records what would have been opened with the desktop's handler.
class ShellRecorder
{
public:
    ShellRecorder() { Platform::SetShellOpenRecorder(&ShellRecorder::Record, this); }
    ~ShellRecorder() { Platform::SetShellOpenRecorder(nullptr, nullptr); }
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    // Returns a copy made under the lock, so later recordings cannot disturb a test that loops
    // over it.
    std::vector<std::string> Opened() const
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fOpened;
    }

private:
    static void Record(void* context, const char* text)
    {
        auto* self = static_cast<ShellRecorder*>(context);
        std::lock_guard<std::mutex> lock(self->fMutex);
        self->fOpened.emplace_back(text);
    }
    mutable std::mutex fMutex;
    std::vector<std::string> fOpened;
};
