/*
 * Reads one possibly escaped character from narrow or UTF-16 text; both overloads share one
 * template, so the escape rule cannot drift apart between them. Callers advance by the returned
 * width.
 */
#include "remote/PercentDecoding.h"

#include <type_traits>

namespace
{
int HexDigitValue(char32_t unit, EscapeDigits digits)
{
    if (unit >= U'0' && unit <= U'9')
        return static_cast<int>(unit - U'0');
    if (unit >= U'A' && unit <= U'F')
        return static_cast<int>(unit - U'A') + 10;
    if (digits == EscapeDigits::kEitherCase && unit >= U'a' && unit <= U'f')
        return static_cast<int>(unit - U'a') + 10;
    return -1;
}

template <typename Unit> char32_t UnitValue(Unit unit)
{
    // Going through the unsigned type keeps a byte such as 0xE9 at 233 where char is signed;
    // converted directly, it would become a huge value.
    return static_cast<char32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
}

template <typename Unit>
EscapedCharacter ReadCharacter(std::basic_string_view<Unit> text, size_t position, EscapeDigits digits)
{
    const char32_t unit = UnitValue(text[position]);
    // Subtracting from the size cannot wrap while the position lies inside the text. "%41" leaves
    // 3 units and passes; "%4" leaves 2 and stays a plain '%'.
    if (unit == U'%' && text.size() - position > 2)
    {
        const int high = HexDigitValue(UnitValue(text[position + 1]), digits);
        const int low = HexDigitValue(UnitValue(text[position + 2]), digits);
        if (high >= 0 && low >= 0)
            return {static_cast<char32_t>(high * 16 + low), 3};
    }
    return {unit, 1};
}
} // namespace

EscapedCharacter ReadEscapedCharacter(std::string_view text, size_t position, EscapeDigits digits)
{
    return ReadCharacter(text, position, digits);
}

EscapedCharacter ReadEscapedCharacter(std::u16string_view text, size_t position, EscapeDigits digits)
{
    return ReadCharacter(text, position, digits);
}
