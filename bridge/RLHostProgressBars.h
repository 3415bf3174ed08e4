#pragma once
#include "HostTypes.h"

class PMString;

// How a progress relay reaches the host's progress bars, its string table and its error
// strings. The plug-in registers it once it has the host's application object; until then
// relays work without a bar and texts stay untranslated.
struct RLHostProgressBars
{
    // A reference to the application's progress bars when at least one is on screen, else
    // null; given back with Release.
    void* (*AcquireWhenShown)();
    void (*Release)(void* bars);
    // The innermost bar's text.
    void (*SetText)(void* bars, const PMString& text);
    // Sets the innermost bar's position to its current position, so that the host redraws
    // it and takes its events.
    void (*Nudge)(void* bars);
    bool (*WasCancelled)(void* bars);
    // A string key's text from the host's string table.
    void (*Translate)(PMString& text);
    // The host's message for an error code.
    void (*GetErrorString)(ErrorCode code, PMString& text);
};

namespace Rilo
{
// The access stays registered until replaced; null removes it.
void SetHostProgressBars(const RLHostProgressBars* access);
} // namespace Rilo

namespace RiloInternal
{
const RLHostProgressBars* GetHostProgressBars();
} // namespace RiloInternal
