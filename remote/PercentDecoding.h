#pragma once
#include <cstddef>
#include <string_view>

// Reading percent escapes ('%' and two hexadecimal digits) one character at a time, under the
// two rules of link texts: link URIs are read with upper-case digits only, pasted Google URLs
// with digits of either case.

enum class EscapeDigits
{
    kUpperCase,  // '0'-'9' and 'A'-'F'
    kEitherCase, // 'a'-'f' too
};

// One character of an escaped text.
struct EscapedCharacter
{
    char32_t value; // the escape's value (0 to 255), else the unit itself
    size_t width;   // the units it took: 3 for an escape, else 1
};

// The character at the position, which must lie inside the text. A '%' is an escape when at
// least two more units follow it and both are digits of the rule; any other '%' stands for
// itself. A decoded value is never read again as the start of an escape.
EscapedCharacter ReadEscapedCharacter(std::string_view text, size_t position, EscapeDigits digits);
EscapedCharacter ReadEscapedCharacter(std::u16string_view text, size_t position, EscapeDigits digits);
