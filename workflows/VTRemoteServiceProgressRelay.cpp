/*
 * Compares the state in rising order and sets a string key, not finished text, in the caller's
 * string.
 */
#include "workflows/VTRemoteServiceProgressRelay.h"

void VTRemoteServiceProgressRelay::GetStateText(uint32 state, PMString& text)
{
    if (state <= kRemoteServiceStateSending)
        text.SetKey("1399STS");
    else if (state == kRemoteServiceStateWaiting)
        text.SetKey("1399WTS");
    else if (state == kRemoteServiceStateReceiving)
        text.SetKey("1399RTS");
}
