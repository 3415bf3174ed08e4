#pragma once
#include "IPMUnknown.h"

// Small helpers of the UI flows: the pending global error shown once, windows brought to the
// front, and window messages pumped while a call blocks the main thread.

// A global error of code 1 or 2 with a message: the code is reset, the message shown in an
// error alert, and true returned. Anything else stays pending (a cancel that carries only the
// code's own text too); false.
bool ShowGlobalError();
// The object's window (interface 274), or else its owner's (1547), goes to the front when it
// has a system window.
void BringWindowToFront(const IPMUnknown* object);
// Pumps the window messages of the object's window (all windows for nil) for that long.
void PumpMessagesFor(uint32 milliseconds, bool stopOnLeftClick, const IPMUnknown* windowObject);
// Takes and dispatches pending messages until that many ms passed on the system tick count; 0
// makes exactly one pass. Stops at once at a left click when asked (that click is not
// dispatched). A pass ends early after the sixth paint of another window. The session's flag
// 8 is set meanwhile and the flag word restored on every way out.
void WaitWithMessagePump(uint32 milliseconds, bool stopOnLeftClick, void* window);
