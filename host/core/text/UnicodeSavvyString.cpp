#include "UnicodeSavvyString.h"

namespace
{
bool IsHighSurrogate(UTF16TextChar unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(UTF16TextChar unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Minimal strict UTF-8 reader for the platform text of the host's own strings.
size_t DecodeOne(const unsigned char* p, size_t left, UTF32TextChar& out)
{
    const unsigned char b0 = p[0];
    if (b0 < 0x80)
    {
        out = b0;
        return 1;
    }
    size_t need = 0;
    UTF32TextChar cp = 0;
    UTF32TextChar minimum = 0;
    if ((b0 & 0xE0) == 0xC0)
    {
        need = 2;
        cp = b0 & 0x1F;
        minimum = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        need = 3;
        cp = b0 & 0x0F;
        minimum = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        need = 4;
        cp = b0 & 0x07;
        minimum = 0x10000;
    }
    else
        return 0;
    if (need > left)
        return 0;
    for (size_t i = 1; i < need; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    out = cp;
    return need;
}
} // namespace

UnicodeSavvyString::UnicodeSavvyString(const UTF16TextChar* units, size_t count) : fUnits(units, count) {}

UnicodeSavvyString::~UnicodeSavvyString() = default;

int32 UnicodeSavvyString::CharCount() const
{
    int32 count = 0;
    for (size_t i = 0; i < fUnits.size(); ++i, ++count)
    {
        if (IsHighSurrogate(fUnits[i]) && i + 1 < fUnits.size() && IsLowSurrogate(fUnits[i + 1]))
            ++i;
    }
    return count;
}

void UnicodeSavvyString::AppendW(UTF32TextChar codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = 0xFFFD;
    if (codePoint < 0x10000)
    {
        fUnits.push_back(static_cast<UTF16TextChar>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    fUnits.push_back(static_cast<UTF16TextChar>(0xD800 + (codePoint >> 10)));
    fUnits.push_back(static_cast<UTF16TextChar>(0xDC00 + (codePoint & 0x3FF)));
}

void UnicodeSavvyString::Insert(int32 position, const UTF16TextChar* units, size_t count)
{
    size_t at = position < 0 ? 0 : static_cast<size_t>(position);
    if (at > fUnits.size())
        at = fUnits.size();
    fUnits.insert(at, units, count);
}

void UnicodeSavvyString::Remove(int32 position, int32 count)
{
    if (position < 0 || count <= 0 || static_cast<size_t>(position) >= fUnits.size())
        return;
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
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < length)
    {
        UTF32TextChar cp = 0;
        const size_t used = DecodeOne(p + i, length - i, cp);
        if (used == 0)
        {
            AppendW(0xFFFD);
            ++i;
            continue;
        }
        AppendW(cp);
        i += used;
    }
}

std::string UnicodeSavvyString::GetUTF8String() const
{
    std::string out;
    out.reserve(fUnits.size());
    for (size_t i = 0; i < fUnits.size(); ++i)
    {
        UTF32TextChar cp = fUnits[i];
        if (IsHighSurrogate(fUnits[i]) && i + 1 < fUnits.size() && IsLowSurrogate(fUnits[i + 1]))
        {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (fUnits[i + 1] - 0xDC00);
            ++i;
        }
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        if (cp < 0x80)
            out.push_back(static_cast<char>(cp));
        else if (cp < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}
