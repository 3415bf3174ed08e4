/*
 * Converts UTF-16 text to wide or UTF-8 strings, decoding surrogate pairs by hand for the first
 * and leaving the second to WideString.
 */
#include "bridge/WideText.h"

#include "WideString.h"

namespace RiloInternal
{
std::wstring WideFromUtf16(const std::u16string& text)
{
    static_assert(sizeof(wchar_t) == 4, "wchar_t holds a code point");
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            // Each half gives 10 bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600.
            wide.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
            // Skips the low half just consumed, which would otherwise be read as a lone surrogate.
            ++i;
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            wide.push_back(static_cast<wchar_t>(0xFFFD));
        else
            wide.push_back(static_cast<wchar_t>(unit));
    }
    return wide;
}

std::string Utf8FromUtf16(const std::u16string& text)
{
    return WideString(text.data(), text.size()).GetUTF8String();
}
} // namespace RiloInternal
