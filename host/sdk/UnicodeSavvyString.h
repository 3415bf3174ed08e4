#pragma once
#include <string>

#include "HostTypes.h"

// Common base of the host's strings: UTF-16 units in order. wchar_t is 32 bits on this
// platform, so the units are char16_t, never wchar_t.
class HOST_API UnicodeSavvyString
{
public:
    UnicodeSavvyString() = default;
    UnicodeSavvyString(const UTF16TextChar* units, size_t count);
    virtual ~UnicodeSavvyString();

    UnicodeSavvyString(const UnicodeSavvyString&) = default;
    UnicodeSavvyString& operator=(const UnicodeSavvyString&) = default;
    UnicodeSavvyString(UnicodeSavvyString&&) noexcept = default;
    UnicodeSavvyString& operator=(UnicodeSavvyString&&) noexcept = default;

    // Units, and code points (a well-formed surrogate pair counts once).
    int32 NumUTF16TextChars() const { return static_cast<int32>(fUnits.size()); }
    int32 CharCount() const;
    bool16 IsEmpty() const { return fUnits.empty(); }
    // Never null; NUL-terminated.
    const UTF16TextChar* GrabUTF16Buffer() const { return fUnits.c_str(); }
    UTF16TextChar UnitAt(int32 index) const { return fUnits[static_cast<size_t>(index)]; }
    const std::u16string& Units() const { return fUnits; }

    void Clear() { fUnits.clear(); }
    void SetUTF16(const UTF16TextChar* units, size_t count) { fUnits.assign(units, count); }
    void AppendUTF16(const UTF16TextChar* units, size_t count) { fUnits.append(units, count); }
    // Appends one code point: one unit, or a surrogate pair above U+FFFF. A value that is
    // no code point (a surrogate, above U+10FFFF) appends U+FFFD.
    void AppendW(UTF32TextChar codePoint);
    void Append(const UnicodeSavvyString& other) { fUnits.append(other.fUnits); }
    void Insert(int32 position, const UTF16TextChar* units, size_t count);
    void Remove(int32 position, int32 count);

    // Platform (8-bit) text: UTF-8 on this platform. Invalid bytes become U+FFFD.
    void SetCString(const char* text);
    void SetUTF8(const char* bytes, size_t length);
    std::string GetUTF8String() const;

protected:
    std::u16string fUnits;
};
