#pragma once
#include <string>

// Paths cross the platform's interface as UTF-16 (as they do on Windows) and reach the
// system as UTF-8. A text that has no exact counterpart on the other side is refused
// rather than patched with replacement characters: a patched name would be another file.
namespace Platform
{
// False for an unpaired surrogate.
bool Utf8PathFromUtf16(const char16_t* path, std::string& out);
// False for bytes that are not well-formed UTF-8.
bool Utf16PathFromUtf8(const char* bytes, size_t length, std::u16string& out);
} // namespace Platform
