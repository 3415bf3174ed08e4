#pragma once
#include <cstdint>

// The window calls the plug-ins make, in the form of the Windows calls. A headless host has
// no window system: no message ever arrives, and the effects that a user would notice
// (a window brought to the front, a redraw) are handed to a recorder.
namespace Platform
{
typedef void* HWND;

struct MSG
{
    HWND hwnd = nullptr;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

constexpr uint32_t PM_REMOVE = 0x1;
constexpr uint32_t PM_NOYIELD = 0x2;
constexpr uint32_t WM_PAINT = 0xF;
constexpr uint32_t WM_LBUTTONDOWN = 0x201;
constexpr uint32_t RDW_UPDATENOW = 0x100;

// Always 0 (no message); each call counts as one look at the queue.
int PeekMessageW(MSG* message, HWND window, uint32_t filterMin, uint32_t filterMax, uint32_t removal);
int TranslateMessage(const MSG* message);
intptr_t DispatchMessageW(const MSG* message);
// Recorded as "front"; false for a null handle.
int SetForegroundWindow(HWND window);
// Recorded as "redraw"; false for a null handle.
int RedrawWindow(HWND window, const void* rectangle, const void* region, uint32_t flags);

// A window of the headless host, known by its name; it stays until destroyed.
HWND CreateHeadlessWindow(const char* name);
void DestroyHeadlessWindow(HWND window);
// The name of a window made above (only such handles may be passed); null for null.
const char* GetHeadlessWindowName(HWND window);
uint64_t CountMessageQueueLooks();

typedef void (*WindowRecorder)(void* context, const char* effect, const char* windowName);
// Null stops recording.
void SetWindowRecorder(WindowRecorder recorder, void* context);
} // namespace Platform
