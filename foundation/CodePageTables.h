#pragma once
#include "HostTypes.h"

// The one-byte code pages UTF-16 text can be written in: 7-bit ASCII, Windows-1252 and Mac OS
// Roman (the version with the euro sign at 0xDB). Each function gives the byte a UTF-16 unit
// has in its code page; units below 0x80 are themselves in all three, and a unit the code page
// does not hold, or any value above 0xFFFF, gives the fallback.

[[nodiscard]] uint8 ToAsciiChar(uint32 unit, uint8 fallback);
// The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined and never given.
[[nodiscard]] uint8 ToWindows1252Char(uint32 unit, uint8 fallback);
[[nodiscard]] uint8 ToMacRomanChar(uint32 unit, uint8 fallback);
