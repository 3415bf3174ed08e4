#pragma once
#include <cstddef>
#include <string>

#include "HostTypes.h"

class PMString;

// Small utilities over UTF-16 units as the host keeps its text: one code point to units,
// lengths, stepping back, copying, comparing by code point, and moving units between the
// standard 16-bit string and PMString. None of them checks that the text is well formed: a
// lone surrogate is a unit like any other.

// Writes the code point as 1 or 2 units and returns their number; 0 (nothing written) for a
// surrogate code point, a value above U+10FFFF or a capacity too small for it.
[[nodiscard]] int32 EncodeUtf16(UTF16TextChar* buffer, size_t capacity, uint32 codePoint);

// The number of units before the terminating 0; 0 for a null pointer.
[[nodiscard]] size_t Utf16Length(const UTF16TextChar* units);

// The start of the code point before position: one unit back, or two when that unit is a low
// surrogate preceded (after start) by a high one. Never before start; start when position is
// at or before it.
[[nodiscard]] const UTF16TextChar* Utf16PrevCodePoint(const UTF16TextChar* start, const UTF16TextChar* position);

// Copies count units (the ranges may overlap) and returns count. A capacity of 0 only returns
// count (the room needed); a capacity below count copies nothing and returns 0.
[[nodiscard]] uint16 Utf16CopyUnits(UTF16TextChar* destination, uint16 capacity, const UTF16TextChar* source, uint16 count);

// Compares the first count units of a and b code point by code point: a high surrogate joins
// the next unit only when that is a low surrogate inside the range. The difference of the
// first two code points that differ, the end of a range counting as -1; 0 when equal.
[[nodiscard]] int32 Utf16CompareRange(const UTF16TextChar* a, const UTF16TextChar* b, size_t count);

// Appends count units (none for 0).
void AppendUtf16Units(std::u16string& text, const UTF16TextChar* units, uint16 count);

// Sets out to the units of text from start on, at most count and never past the end, marks it
// not translatable and returns the number copied; 0, with out untouched, when start is at or
// past the end.
int32 CopySubstringToPMString(const std::u16string& text, PMString& out, size_t count, size_t start);
