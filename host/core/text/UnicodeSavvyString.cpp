/*
 * Stores text as UTF-16 units and converts to and from UTF-8 through the platform codec. Positions
 * and counts in Insert and Remove are units, while CharCount counts code points, so a surrogate
 * pair is two for the former and one for the latter. Malformed input becomes U+FFFD in conversions
 * instead of stopping them.
 */
#include "UnicodeSavvyString.h"

#include "platform/UnicodeCodec.h"

namespace
{
constexpr UTF32TextChar kReplacementCharacter = 0xFFFD;
}

UnicodeSavvyString::UnicodeSavvyString(const UTF16TextChar* units, size_t count) : fUnits(units, count) {}

UnicodeSavvyString::~UnicodeSavvyString() = default;

int32 UnicodeSavvyString::CharCount() const
{
    int32 count = 0;
    for (size_t i = 0; i < fUnits.size(); ++count)
    {
        uint32_t codePoint = 0;
        const size_t used = Platform::DecodeUtf16Sequence(fUnits.data() + i, fUnits.size() - i, codePoint);
        // A sequence that does not decode yields 0; stepping one unit keeps the loop moving and
        // counts that unit as one character.
        i += used ? used : 1;
    }
    return count;
}

void UnicodeSavvyString::AppendW(UTF32TextChar codePoint)
{
    // Surrogate values and values above 0x10FFFF are no characters of their own, so they are
    // replaced before encoding.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = kReplacementCharacter;
    Platform::AppendUtf16(codePoint, fUnits);
}

void UnicodeSavvyString::Insert(int32 position, const UTF16TextChar* units, size_t count)
{
    // A negative position inserts at the start and one past the end appends, as
    // std::basic_string::insert would throw for the latter.
    size_t at = position < 0 ? 0 : static_cast<size_t>(position);
    if (at > fUnits.size())
        at = fUnits.size();
    fUnits.insert(at, units, count);
}

void UnicodeSavvyString::Remove(int32 position, int32 count)
{
    if (position < 0 || count <= 0 || static_cast<size_t>(position) >= fUnits.size())
        return;
    // A count reaching past the end is cut there by erase.
    fUnits.erase(static_cast<size_t>(position), static_cast<size_t>(count));
}

void UnicodeSavvyString::SetCString(const char* text)
{
    fUnits.clear();
    if (text)
        SetUTF8(text, std::char_traits<char>::length(text));
}

void UnicodeSavvyString::SetUTF8(const char* bytes, size_t length)
{
    fUnits.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < length;)
    {
        // ASCII, most of any text, is one unit a byte.
        if (p[i] < 0x80)
        {
            fUnits.push_back(p[i++]);
            continue;
        }
        uint32_t codePoint = 0;
        const size_t used = Platform::DecodeUtf8Sequence(p + i, length - i, codePoint);
        Platform::AppendUtf16(used ? codePoint : kReplacementCharacter, fUnits);
        i += used ? used : 1;
    }
}

std::string UnicodeSavvyString::GetUTF8String() const
{
    std::string out;
    out.reserve(fUnits.size());
    for (size_t i = 0; i < fUnits.size();)
    {
        uint32_t codePoint = 0;
        const size_t used = Platform::DecodeUtf16Sequence(fUnits.data() + i, fUnits.size() - i, codePoint);
        Platform::AppendUtf8(used ? codePoint : kReplacementCharacter, out);
        i += used ? used : 1;
    }
    return out;
}
