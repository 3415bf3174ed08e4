#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One code point at a time between UTF-8, UTF-16 and scalar values. Strict: an ill-formed
// sequence is reported, never patched, so each caller decides whether to refuse it (paths) or
// replace it (display text).
namespace Platform
{
// The bytes of the well-formed UTF-8 sequence at the start (1 to 4) with its code point; 0 for
// an overlong form, a surrogate, a value above U+10FFFF, a stray or missing continuation byte.
size_t DecodeUtf8Sequence(const unsigned char* bytes, size_t length, uint32_t& codePoint);
// The units of the code point at the start (1, or 2 for a surrogate pair); 0 for an unpaired
// surrogate.
size_t DecodeUtf16Sequence(const char16_t* units, size_t length, uint32_t& codePoint);
// The code point must be a scalar value (below U+110000, no surrogate).
void AppendUtf8(uint32_t codePoint, std::string& out);
void AppendUtf16(uint32_t codePoint, std::u16string& out);
} // namespace Platform
