#pragma once
#include <vector>

#include "HostTypes.h"
#include "WideString.h"

class IPMStream;

// A password or session ID of the session registry: the plain value while the host runs, and a
// stored form that is never the plain text.
//
// Writing: an empty value as the host's plain string form (a count of 0); any other value
// sealed with the system's per-user data protection, marked by a count that no plain string
// has (kProtectedCredentialMarker, negative), then the sealed bytes' length (int32) and the
// bytes (the sealed UTF-16 units, little-endian). When a new value cannot be sealed it is
// written as empty: the user logs in again rather than having it stored in the clear.
//
// Reading: a marked value is opened again; a non-negative count is an older plain record,
// taken as stored (and sealed when next written). Sealed bytes that were read are kept until a
// new value replaces them and are written back as they were, so a key that cannot be had for a
// while (unreadable, another user's or machine's) loses nothing: such a value reads as empty
// and is still there once the key is right again.
class VTProtectedCredential
{
public:
    // The plain value; empty when nothing is stored or the stored value could not be opened.
    const WideString& Value() const { return fValue; }
    // The stored value is one that could not be opened: its plain value is not known.
    bool Unopened() const { return fUnopened; }
    // Something is stored: a value, or one that could not be opened.
    bool IsStored() const { return fUnopened || !fValue.IsEmpty(); }
    // The stored value is known to be exactly this text.
    bool Holds(const WideString& value) const { return !fUnopened && fValue == value; }

    // A new value (empty for none) replaces the sealed bytes kept from reading; the value
    // already held keeps them.
    void Set(const WideString& value);
    void Clear() { Set(WideString()); }

    // Reading fails the stream on damage (a sealed length beyond kLongestProtectedCredential,
    // data cut short) and leaves the credential empty; a sealed value that does not open is
    // kept as read.
    void ReadWrite(IPMStream* stream);

private:
    void Read(IPMStream* stream);
    void Write(IPMStream* stream);

    WideString fValue;
    std::vector<uint8> fSealed; // as read, while the value is the one read
    bool fUnopened = false;
};

// 'VTP1' negated.
constexpr int32 kProtectedCredentialMarker = -0x56545031;
// Sealed bytes longer than this are damage.
constexpr int32 kLongestProtectedCredential = 1 << 20;
