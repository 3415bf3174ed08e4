#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "foundation/JsonText.h"

namespace
{
// Below 1e-4 and from 1e16 up the exponent form is used, as printf's %g does at that
// precision; the fixed form of an integral value below 1e16 is exact.
constexpr int kFixedExponentMin = -4;
constexpr int kFixedExponentLimit = 16;
// The smallest exponent that the readers take as written.
constexpr int kReadableExponentMin = -307;

locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// strtod reports overflow as an infinity and underflow as a subnormal or zero, where
// from_chars only says out of range. The text is NUL-terminated here.
double ConvertOutOfRange(const char* text, size_t length)
{
    const std::string terminated(text, length);
    return strtod_l(terminated.c_str(), nullptr, ClassicLocale());
}
} // namespace

size_t FormatJsonInt64(char* buffer, int64 value)
{
    return static_cast<size_t>(std::to_chars(buffer, buffer + kJsonNumberBufferSize, value).ptr - buffer);
}

size_t FormatJsonUInt64(char* buffer, uint64 value)
{
    return static_cast<size_t>(std::to_chars(buffer, buffer + kJsonNumberBufferSize, value).ptr - buffer);
}

size_t FormatJsonDouble(char* buffer, double value)
{
    if (!std::isfinite(value))
    {
        std::memcpy(buffer, "null", 4);
        return 4;
    }
    // "-0" would read back as the integer 0.
    if (value == 0 && std::signbit(value))
    {
        std::memcpy(buffer, "-0.0", 4);
        return 4;
    }
    // The shortest digits that read back as the same double, as d.ddde+XX.
    char scientific[kJsonNumberBufferSize];
    const size_t length = static_cast<size_t>(
        std::to_chars(scientific, scientific + sizeof(scientific), value, std::chars_format::scientific).ptr -
        scientific);
    const char* exponentMark = static_cast<const char*>(std::memchr(scientific, 'e', length));
    const char* exponentText = exponentMark + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, scientific + length, exponent);
    const bool belowReadableExponents = exponent < kReadableExponentMin;
    if (!belowReadableExponents && (exponent < kFixedExponentMin || exponent >= kFixedExponentLimit))
    {
        std::memcpy(buffer, scientific, length);
        return length;
    }
    char digits[kJsonNumberBufferSize];
    size_t digitCount = 0;
    const char* p = scientific;
    char* out = buffer;
    if (*p == '-')
        *out++ = *p++;
    for (; p != exponentMark; ++p)
    {
        if (*p != '.')
            digits[digitCount++] = *p;
    }
    if (exponent < 0)
    {
        // Readers hold exponents at -307, so smaller values carry the rest of their scale
        // as leading zeros: 5e-324 is written 0.00000000000000005e-307.
        const int shownExponent = belowReadableExponents ? exponent - kReadableExponentMin : exponent;
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > shownExponent; --i)
            *out++ = '0';
        std::memcpy(out, digits, digitCount);
        out += digitCount;
        if (belowReadableExponents)
        {
            std::memcpy(out, "e-307", 5);
            out += 5;
        }
        return static_cast<size_t>(out - buffer);
    }
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    for (size_t i = 0; i < integerDigits; ++i)
        *out++ = i < digitCount ? digits[i] : '0';
    if (digitCount > integerDigits)
    {
        *out++ = '.';
        std::memcpy(out, digits + integerDigits, digitCount - integerDigits);
        out += digitCount - integerDigits;
    }
    return static_cast<size_t>(out - buffer);
}

double ConvertJsonDecimal(const char* mantissa, size_t length, int32 exponent)
{
    const char* text = mantissa;
    size_t textLength = length;
    char shortText[96];
    std::string longText;
    if (exponent != 0)
    {
        char* target = shortText;
        if (length + 16 > sizeof(shortText))
        {
            longText.resize(length + 16);
            target = &longText[0];
        }
        std::memcpy(target, mantissa, length);
        target[length] = 'e';
        char* exponentEnd = std::to_chars(target + length + 1, target + length + 16, exponent).ptr;
        text = target;
        textLength = static_cast<size_t>(exponentEnd - target);
    }
    double value = 0;
    const std::from_chars_result result = std::from_chars(text, text + textLength, value);
    if (result.ec == std::errc())
        return value;
    return ConvertOutOfRange(text, textLength);
}
