#pragma once
#include "HostTypes.h"

// The surrogate ranges of UTF-16 (high 0xD800-0xDBFF, low 0xDC00-0xDFFF) and the code point a
// pair stands for, shared by the converters and the UTF-16 utilities.
namespace Utf16Surrogates
{
constexpr bool IsSurrogate(uint32 unit)
{
    return (unit & 0xFFFFF800u) == 0xD800;
}

constexpr bool IsHigh(uint32 unit)
{
    return (unit & 0xFFFFFC00u) == 0xD800;
}

constexpr bool IsLow(uint32 unit)
{
    return (unit & 0xFFFFFC00u) == 0xDC00;
}

// Only meaningful for a high surrogate followed by a low one.
constexpr uint32 Join(uint32 high, uint32 low)
{
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}
} // namespace Utf16Surrogates
