/*
 * Builds, translates, compares, stores and formats strings held as UTF-16 units. A key is either
 * kept with its translatable mark or looked up in the string tables at once.
 */
#include "PMString.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "resources/StringTables.h"
#include "text/StringStreamForm.h"

const PMString kNullString;

namespace
{
// Folds A to Z alone, so accented letters still differ by case in a comparison that ignores it.
UTF16TextChar FoldAscii(UTF16TextChar unit)
{
    return (unit >= u'A' && unit <= u'Z') ? static_cast<UTF16TextChar>(unit + 32) : unit;
}
} // namespace

PMString::PMString(const char* text)
{
    SetCString(text);
}

PMString::PMString(const char* key, TranslateDuringCall translate)
{
    SetKey(key, translate);
}

PMString::PMString(const UTF16TextChar* units, size_t count) : UnicodeSavvyString(units, count) {}

void PMString::SetKey(const char* key, TranslateDuringCall translate)
{
    SetCString(key);
    fTranslatable = kTrue;
    if (translate == kTranslateDuringCall)
    {
        Translate();
        // Cleared even if the lookup fails; the key itself then remains as the text.
        fTranslatable = kFalse;
    }
}

bool16 PMString::Translate()
{
    std::u16string text;
    if (!Host::StringTables::Translate(fUnits, text))
        return kFalse;
    fUnits = text;
    return kTrue;
}

int32 PMString::Compare(bool16 caseSensitive, const PMString& other) const
{
    const size_t n = fUnits.size() < other.fUnits.size() ? fUnits.size() : other.fUnits.size();
    for (size_t i = 0; i < n; ++i)
    {
        UTF16TextChar a = fUnits[i];
        UTF16TextChar b = other.fUnits[i];
        if (!caseSensitive)
        {
            a = FoldAscii(a);
            b = FoldAscii(b);
        }
        if (a != b)
            return a < b ? -1 : 1;
    }
    // With equal beginnings the shorter string comes first: "ab" before "abc".
    if (fUnits.size() == other.fUnits.size())
        return 0;
    return fUnits.size() < other.fUnits.size() ? -1 : 1;
}

void PMString::ReadWrite(IPMStream* stream)
{
    Host::ReadWriteUTF16Units(fUnits, stream);
}

void PMString::AppendNumber(int32 value)
{
    // The cast selects the int64 overload; without it the function would call itself endlessly.
    AppendNumber(static_cast<int64>(value));
}

void PMString::AppendNumber(int64 value)
{
    const std::string text = std::to_string(value);
    for (const char c : text)
        fUnits.push_back(static_cast<UTF16TextChar>(c));
}

void PMString::AppendNumber(double value, int32 decimals, bool16 dropTrailingZeros, bool16 dropBarePoint)
{
    if (!std::isfinite(value))
        value = 0;
    // Limits the decimals to 0 to 15.
    decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Halves round away from zero: 2.5 without decimals gives 3. Scaling 1e300 by 1e15 overflows,
    // and such a value is used unrounded.
    const double rounded = std::isfinite(scaled) ? std::round(scaled) / scale : value;
    // The largest double needs 309 digits, plus sign, point, 15 decimals and the end mark: 327
    // characters.
    char buffer[400];
    // Replaces negative zero: -0.001 with two decimals prints 0.00, not -0.00.
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(decimals), rounded == 0 ? 0.0 : rounded);
    std::string text = buffer;
    const size_t point = text.find('.');
    if (point != std::string::npos)
    {
        // Runs only when there is a point, so 100 keeps its zeros. 2.50 becomes 2.5, and 2.00
        // becomes "2." until the bare point is dropped.
        if (dropTrailingZeros)
            while (text.back() == '0')
                text.pop_back();
        if (dropBarePoint && text.back() == '.')
            text.pop_back();
    }
    for (const char c : text)
        fUnits.push_back(static_cast<UTF16TextChar>(c));
}
