#pragma once

// The debugger output of the process: standard error, unless a test captures it.
namespace Platform
{
void OutputDebugText(const char* text);

typedef void (*DebugOutputSink)(void* context, const char* text);
// Sends every later text to the sink instead of standard error; null restores it.
void SetDebugOutputSink(DebugOutputSink sink, void* context);
} // namespace Platform
