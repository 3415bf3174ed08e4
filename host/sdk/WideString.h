#pragma once
#include "UnicodeSavvyString.h"

class IPMStream;

// The host's plain UTF-16 string, never translated; ordered unit by unit.
class HOST_API WideString : public UnicodeSavvyString
{
public:
    WideString() = default;
    explicit WideString(const char* text);
    WideString(const UTF16TextChar* units, size_t count);

    // Negative, 0 or positive as this string sorts before, equal to or after the other.
    int32 compare(const WideString& other) const;
    bool operator==(const WideString& other) const { return fUnits == other.fUnits; }
    bool operator!=(const WideString& other) const { return fUnits != other.fUnits; }
    bool operator<(const WideString& other) const { return fUnits < other.fUnits; }

    // The host stream form, as PMString::ReadWrite.
    void ReadWrite(IPMStream* stream);
};
