/*
 * Answers window and message calls without a window system. Peeking adds to a counter and reports
 * no message, while foreground and redraw calls pass an effect and the window's name to the
 * recorder. A handle is a pointer to a HeadlessWindow on the heap, so it is valid from its
 * creation until DestroyHeadlessWindow.
 */
#include "platform/Windows.h"

#include <atomic>
#include <mutex>
#include <string>

namespace Platform
{
namespace
{
struct HeadlessWindow
{
    std::string name;
};

// Relaxed order is enough: the counter orders no other data between threads.
std::atomic<uint64_t> gQueueLooks{0};
std::mutex gRecorderMutex;
WindowRecorder gRecorder = nullptr;
void* gRecorderContext = nullptr;

void Record(const char* effect, HWND window)
{
    // The recorder runs under this lock and must not set a recorder or trigger an effect itself.
    // The name it gets belongs to the window, so it must copy the text to keep it past the
    // window's end.
    std::lock_guard<std::mutex> lock(gRecorderMutex);
    if (gRecorder)
        gRecorder(gRecorderContext, effect, GetHeadlessWindowName(window));
}
} // namespace

int PeekMessageW(MSG* message, HWND, uint32_t, uint32_t, uint32_t)
{
    gQueueLooks.fetch_add(1, std::memory_order_relaxed);
    if (message)
        *message = MSG();
    return 0;
}

int TranslateMessage(const MSG*)
{
    return 0;
}

intptr_t DispatchMessageW(const MSG*)
{
    return 0;
}

int SetForegroundWindow(HWND window)
{
    if (!window)
        return 0;
    Record("front", window);
    return 1;
}

int RedrawWindow(HWND window, const void*, const void*, uint32_t)
{
    if (!window)
        return 0;
    Record("redraw", window);
    return 1;
}

HWND CreateHeadlessWindow(const char* name)
{
    return new HeadlessWindow{name ? name : ""};
}

void DestroyHeadlessWindow(HWND window)
{
    // The cast lets the name's destructor run; deleting null does nothing.
    delete static_cast<HeadlessWindow*>(window);
}

const char* GetHeadlessWindowName(HWND window)
{
    return window ? static_cast<HeadlessWindow*>(window)->name.c_str() : nullptr;
}

uint64_t CountMessageQueueLooks()
{
    return gQueueLooks.load(std::memory_order_relaxed);
}

void SetWindowRecorder(WindowRecorder recorder, void* context)
{
    std::lock_guard<std::mutex> lock(gRecorderMutex);
    gRecorder = recorder;
    gRecorderContext = context;
}
} // namespace Platform
