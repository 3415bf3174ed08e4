/*
 * Hands a text to xdg-open as a child process, or to a recorder when one is set. A second recorder
 * slot takes the texts that callers refused. One mutex guards both slots, so a function is not
 * paired with the context of another.
 */
#include "platform/ShellOpen.h"

#include <cerrno>
#include <mutex>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Platform
{
namespace
{
std::mutex gRecorderMutex;
ShellOpenRecorder gRecorder = nullptr;
void* gRecorderContext = nullptr;
ShellOpenRecorder gRefusalRecorder = nullptr;
void* gRefusalContext = nullptr;
} // namespace

int ShellOpen(const char* text)
{
    if (!text)
        return EINVAL;
    {
        // The lock is held during the callback, so a recorder must not call ShellOpen or a setter
        // here. It is released before the spawn.
        std::lock_guard<std::mutex> lock(gRecorderMutex);
        if (gRecorder)
        {
            gRecorder(gRecorderContext, text);
            return 0;
        }
    }
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(text), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number directly, so errno is not read here.
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0)
        return rc;
    // Reap the opener so it leaves no zombie; nobody waits for its result.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child ends; only that case is retried.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
    }).detach();
    return 0;
}

void SetShellOpenRecorder(ShellOpenRecorder recorder, void* context)
{
    std::lock_guard<std::mutex> lock(gRecorderMutex);
    gRecorder = recorder;
    gRecorderContext = context;
}
void NoteRefusedShellOpen(const char* text)
{
    std::lock_guard<std::mutex> lock(gRecorderMutex);
    if (gRefusalRecorder && text)
        gRefusalRecorder(gRefusalContext, text);
}

void SetShellOpenRefusalRecorder(ShellOpenRecorder recorder, void* context)
{
    std::lock_guard<std::mutex> lock(gRecorderMutex);
    gRefusalRecorder = recorder;
    gRefusalContext = context;
}
} // namespace Platform
