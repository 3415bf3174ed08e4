#pragma once
#include <cstddef>
#include <string>

#include "HostTypes.h"

// Percent-escaping of the URI reserved characters, for values placed in a URI's query or path.

// Appends the bytes, each of ! * ' ( ) ; : & = + $ , / ? % # [ ] and @ as '%' and two upper-case
// hexadecimal digits; every other byte (blanks and bytes from 0x80 up included) unchanged. A
// null pointer appends nothing.
void AppendUrlEscaped(std::string& out, const uint8* bytes, size_t length);
