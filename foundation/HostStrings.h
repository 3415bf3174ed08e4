#pragma once
#include <string>
#include <string_view>

#include "HostTypes.h"
#include "PMString.h"

// Host strings to and from UTF-8, messages from string keys, and a hash of host strings.

// The key's text (translated now), with ^1, ^2 and ^3 replaced by the parameters; not
// translatable.
void FormatStringKey(PMString& out, const char* key, const PMString& p1 = kNullString,
                     const PMString& p2 = kNullString, const PMString& p3 = kNullString);

// Appends the UTF-8 text one code point at a time; the first invalid or truncated sequence
// ends it (what came before stays). The string is marked not translatable.
void AppendUtf8ToPMString(PMString& text, std::string_view utf8);
void AssignUtf8ToPMString(PMString& text, std::string_view utf8);
PMString PMStringFromUtf8(std::string_view utf8);

// Appends UTF-16 units as UTF-8: a high surrogate followed by a low one is one code point,
// any other unit stands alone, and a lone surrogate is dropped. 0, or 12 when the string
// cannot grow (what was appended before stays).
int32 AppendUtf16AsUtf8(std::string& out, std::u16string_view units);

// Clears the output, skips the first skip code points (a surrogate pair counts once), then
// appends at most maxCodePoints of them as UTF-8 (one that does not encode is passed over and
// not counted). The number appended; 0 when the skip reaches the end or the maximum is 0 or
// less.
int32 PMStringToUtf8(const PMString& text, std::string& out, int32 maxCodePoints, int32 skip = 0);

// The string's units from the index (capped at its length) to its end as UTF-8 in the buffer:
// the bytes written, the size needed when the size is 0, 0 when the buffer is too small.
int64 PMStringToUtf8Buffer(const PMString& text, void* buffer, size_t size, int32 firstIndex = 0);

// FNV-1a, 64 bits, over the units' bytes (low byte first).
uint64 HashPMString(const PMString& text);
