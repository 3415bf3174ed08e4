#pragma once
#include "AString.h"
#include "PMString.h"
#include "WideString.h"

// The UI's small text helpers: keys turned into shown texts, percent-decoded names, and the
// code points that such names leave out.

// text := the key translated at once, marked not translatable.
void SetKeyWithParameter(PMString& text, const char* key);
// The same, then ^1 to ^3 replaced by the parameters (the remaining ones empty).
void SetKeyWithParameter(PMString& text, const char* key, const PMString& p1, const PMString& p2 = kNullString,
                         const PMString& p3 = kNullString);

// True below 32, for 127, and for the host's ignored characters (class detail 12).
bool IsIgnoredCodePoint(UTF32TextChar codePoint);

// The first length units of the text (clamped to its length) with every '%' and two
// hexadecimal digits of either case replaced by the one unit of that value (0-255), left out
// when it is an ignored code point; any other unit, a '%' without two digits after it
// included, is copied. Decoded bytes are not combined into UTF-8 sequences: each is a
// character of its own.
AString PercentDecodeToAString(const WideString& text, int32 length);
