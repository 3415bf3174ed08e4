/*
 * Copies the input in runs: a table built at compile time marks the bytes to escape, and each
 * marked byte ends the run before it and is written as three characters of its own.
 */
#include "foundation/UrlEscaping.h"

#include <array>

namespace
{
constexpr std::array<bool, 256> BuildEscapedBytes()
{
    std::array<bool, 256> escaped{};
    for (char reserved : "!*'();:@&=+$,/?%#[]")
    {
        // The loop also visits the literal's terminating NUL, which must stay unmarked so that a
        // zero byte passes unchanged.
        if (reserved != '\0')
            escaped[static_cast<uint8>(reserved)] = true;
    }
    return escaped;
}

constexpr std::array<bool, 256> kEscapedBytes = BuildEscapedBytes();
} // namespace

void AppendUrlEscaped(std::string& out, const uint8* bytes, size_t length)
{
    static const char kHexDigits[] = "0123456789ABCDEF";
    if (!bytes)
        return;
    size_t runStart = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const uint8 byte = bytes[i];
        if (!kEscapedBytes[byte])
            continue;
        out.append(reinterpret_cast<const char*>(bytes + runStart), i - runStart);
        const char escape[3] = {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
        out.append(escape, 3);
        runStart = i + 1;
    }
    out.append(reinterpret_cast<const char*>(bytes + runStart), length - runStart);
}
