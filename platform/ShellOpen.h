#pragma once

// Opening a URL or a file with the desktop's handler.
namespace Platform
{
// Starts the desktop opener on the text (one argument, never through a shell) and does
// not wait for it. Returns 0 when the opener was started, else the errno value.
int ShellOpen(const char* text);

typedef void (*ShellOpenRecorder)(void* context, const char* text);
// In tests: record the text instead of starting anything; null restores the opener.
void SetShellOpenRecorder(ShellOpenRecorder recorder, void* context);

// A text that the caller refused to open: handed to the refusal recorder when one is set (the
// host's transcript), else dropped.
void NoteRefusedShellOpen(const char* text);
void SetShellOpenRefusalRecorder(ShellOpenRecorder recorder, void* context);
} // namespace Platform
