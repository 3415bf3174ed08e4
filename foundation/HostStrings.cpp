/*
 * Converts host strings to and from UTF-8, builds messages from string keys and hashes strings.
 * Reading UTF-16 goes through one helper that joins surrogate pairs, so the two UTF-8 writers that
 * use it agree on what a code point is. Text built here is marked not translatable once complete.
 */
#include "foundation/HostStrings.h"

#include <new>
#include <stdexcept>

#include "StringUtils.h"
#include "foundation/TextEncoding.h"
#include "foundation/Utf16Surrogates.h"
#include "foundation/Utf8Decoder.h"

namespace
{
constexpr size_t kChunkSize = 128;
constexpr uint64 kFnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr uint64 kFnvPrime = 0x100000001b3ULL;

// The code point at the index and the units it takes (1 or 2).
uint32 CodePointAt(std::u16string_view units, size_t index, size_t* taken)
{
    // The index must be below the size. D83D followed by DE00 gives 1F600 and takes 2 units; D83D
    // at the end of the text is returned as it is, taking 1.
    const UTF16TextChar unit = units[index];
    if (Utf16Surrogates::IsHigh(unit) && index + 1 < units.size() && Utf16Surrogates::IsLow(units[index + 1]))
    {
        *taken = 2;
        return Utf16Surrogates::Join(unit, units[index + 1]);
    }
    *taken = 1;
    return unit;
}
} // namespace

void FormatStringKey(PMString& out, const char* key, const PMString& p1, const PMString& p2,
                     const PMString& p3)
{
    // The key has to be translated before the replacement, since the ^1 to ^3 marks are in the
    // translated text. out must not be one of the parameters, because it is overwritten before
    // they are read.
    out = PMString(key ? key : "", PMString::kTranslateDuringCall);
    StringUtils::ReplaceStringParameters(&out, p1, p2, p3);
    out.SetTranslatable(kFalse);
}

void AppendUtf8ToPMString(PMString& text, std::string_view utf8)
{
    const auto* bytes = reinterpret_cast<const uint8*>(utf8.data());
    size_t position = 0;
    while (position < utf8.size())
    {
        size_t used = 0;
        const int32 codePoint = DecodeUtf8(bytes + position, utf8.size() - position, &used);
        // The test for zero bytes used also guarantees that each pass advances, so the loop ends.
        if (codePoint < 0 || used == 0)
            break;
        text.AppendW(static_cast<UTF32TextChar>(codePoint));
        position += used;
    }
    text.SetTranslatable(kFalse);
}

void AssignUtf8ToPMString(PMString& text, std::string_view utf8)
{
    text.Clear();
    AppendUtf8ToPMString(text, utf8);
}

PMString PMStringFromUtf8(std::string_view utf8)
{
    PMString text;
    AppendUtf8ToPMString(text, utf8);
    return text;
}

int32 AppendUtf16AsUtf8(std::string& out, std::u16string_view units)
{
    char chunk[kChunkSize];
    size_t filled = 0;
    try
    {
        size_t taken = 0;
        for (size_t i = 0; i < units.size(); i += taken)
        {
            const uint32 codePoint = CodePointAt(units, i, &taken);
            // Four bytes is the longest UTF-8 sequence. Without this flush a code point near the
            // end of the chunk might not fit and would be dropped like a lone surrogate.
            if (kChunkSize - filled < 4)
            {
                out.append(chunk, filled);
                filled = 0;
            }
            const int32 written =
                EncodeUtf8(reinterpret_cast<uint8*>(chunk + filled), kChunkSize - filled, codePoint);
            if (written > 0)
                filled += static_cast<size_t>(written);
        }
        out.append(chunk, filled);
    }
    catch (const std::bad_alloc&)
    {
        // Chunks already flushed stay in the output; those bytes still waiting in the local chunk
        // are lost.
        return 12;
    }
    catch (const std::length_error&)
    {
        return 12;
    }
    return 0;
}

int32 PMStringToUtf8(const PMString& text, std::string& out, int32 maxCodePoints, int32 skip)
{
    out.clear();
    const std::u16string& units = text.Units();
    size_t index = 0;
    size_t taken = 0;
    // A lone surrogate counts as one skipped code point here, although the loop below does not
    // count it as appended.
    for (int32 skipped = 0; skipped < skip && index < units.size(); ++skipped)
    {
        CodePointAt(units, index, &taken);
        index += taken;
    }
    if (index >= units.size() || maxCodePoints <= 0)
        return 0;
    int32 appended = 0;
    uint8 bytes[4];
    try
    {
        while (index < units.size() && appended < maxCodePoints)
        {
            const uint32 codePoint = CodePointAt(units, index, &taken);
            // Advancing before the encoding keeps the continue below from meeting the same unit
            // forever.
            index += taken;
            const int32 written = EncodeUtf8(bytes, sizeof bytes, codePoint);
            if (written <= 0)
                continue;
            out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(written));
            // Counted only after the append succeeds, so when memory runs out the result still
            // matches what the string holds. For a, 1F600, b with skip 1 and maximum 1, the output
            // is the four bytes of 1F600 and the result is 1.
            ++appended;
        }
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (const std::length_error&)
    {
    }
    return appended;
}

int64 PMStringToUtf8Buffer(const PMString& text, void* buffer, size_t size, int32 firstIndex)
{
    // The index counts UTF-16 units, not code points as the skip above does, so it can land inside
    // a surrogate pair. A negative index starts at 0.
    const size_t length = static_cast<size_t>(text.NumUTF16TextChars());
    const size_t first =
        firstIndex < 0 ? 0 : (static_cast<size_t>(firstIndex) > length ? length : firstIndex);
    return static_cast<int64>(
        ConvertFromUtf16(buffer, size, kTextEncodingUtf8, text.GrabUTF16Buffer() + first, length - first));
}

uint64 HashPMString(const PMString& text)
{
    uint64 hash = kFnvOffsetBasis;
    for (const UTF16TextChar unit : text.Units())
    {
        // FNV-1a needs the exclusive-or before the multiplication. Unit 0x0041 feeds 41, then 00;
        // taking the bytes by mask and shift makes the hash independent of the machine's byte
        // order. An empty string gives the offset basis.
        hash = (hash ^ static_cast<uint8>(unit & 0xFF)) * kFnvPrime;
        hash = (hash ^ static_cast<uint8>(unit >> 8)) * kFnvPrime;
    }
    return hash;
}
