/*
 * Both conversions empty the output, then decode one code point at a time and append it in the
 * other encoding. The first ill-formed sequence ends the loop with false, and the output then
 * holds the part converted before it.
 */
#include "platform/PathEncoding.h"

#include "platform/UnicodeCodec.h"

namespace Platform
{
bool Utf8PathFromUtf16(const char16_t* path, std::string& out)
{
    out.clear();
    // The path must be non-null and end in a zero unit, which this count stops at.
    const size_t length = std::char_traits<char16_t>::length(path);
    for (size_t i = 0; i < length;)
    {
        uint32_t codePoint = 0;
        const size_t used = DecodeUtf16Sequence(path + i, length - i, codePoint);
        if (used == 0)
            return false;
        AppendUtf8(codePoint, out);
        i += used;
    }
    return true;
}

bool Utf16PathFromUtf8(const char* bytes, size_t length, std::u16string& out)
{
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < length;)
    {
        uint32_t codePoint = 0;
        const size_t used = DecodeUtf8Sequence(s + i, length - i, codePoint);
        if (used == 0)
            return false;
        AppendUtf16(codePoint, out);
        i += used;
    }
    return true;
}
} // namespace Platform
