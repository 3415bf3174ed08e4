#pragma once
#include "WideString.h"

class IPMStream;

// The stored form of a password or session ID: never the plain text.
//
// Writing: an empty value as the host's plain string form (a count of 0); any other value
// sealed with the system's per-user data protection, marked by a count that no plain string
// has (kProtectedCredentialMarker, negative), then the sealed bytes' length (int32) and the
// bytes (the sealed UTF-16 units, little-endian). When the value cannot be sealed it is written
// as empty: the user logs in again rather than having it stored in the clear.
//
// Reading: a marked value is opened again (empty when it cannot be: another user's or
// machine's, or damaged); a non-negative count is an older plain record, taken as stored.
void ReadWriteProtectedCredential(IPMStream* stream, WideString& value);

// 'VTP1' negated.
constexpr int32 kProtectedCredentialMarker = -0x56545031;
// Sealed bytes longer than this are damage.
constexpr int32 kLongestProtectedCredential = 1 << 20;
