#pragma once
#include "PMString.h"

// The reason of a failed remote-service call as a user reads it in an error message.

// The status message; without one and for a code of 256 or more, the code's error string in
// double quotes; still empty: the fallback key. Translated.
PMString ServiceFailureReason(const PMString& statusMessage, int32 statusCode, const char* fallbackKey);
// Cuts a code mark from the reason: at the last "[", when the code's digits follow it at once
// and a "]" comes later, the text from that "[" to the first "]" after it goes, with one blank
// right before it.
void TrimCodeSuffix(PMString& reason, int32 statusCode);
// A status code as decimal digits, -1 (nothing recorded) shown as 0.
PMString StatusCodeDigits(int32 statusCode);
