#pragma once
#include <string>

// wchar_t holds a whole code point on this platform: the interpreter's configuration
// takes UTF-32 where the system's own paths are UTF-16.
namespace RiloInternal
{
// Well-formed pairs become one code point; a lone surrogate becomes U+FFFD.
std::wstring WideFromUtf16(const std::u16string& text);
std::string Utf8FromUtf16(const std::u16string& text);
} // namespace RiloInternal
