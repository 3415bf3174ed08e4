#pragma once
#include <cstddef>

#include "HostTypes.h"

// Reading one code point from UTF-8 bytes, for callers that walk a text themselves. Only
// well-formed sequences (RFC 3629) decode: overlong forms, surrogates, values above U+10FFFF,
// stray continuation bytes and truncated sequences are all errors.

// The code point at bytes, and in *bytesUsed (when not null) the 1-4 bytes it takes. At most
// length bytes are read. An invalid or truncated sequence, a null pointer or a length of 0
// gives -1 with 0 bytes used, so a caller that walks a text must stop or step by itself then.
[[nodiscard]] int32 DecodeUtf8(const uint8* bytes, size_t length, size_t* bytesUsed);
