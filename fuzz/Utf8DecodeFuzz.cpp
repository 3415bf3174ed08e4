// DecodeUtf8 walking arbitrary bytes, ReplaceWithUtf8 against a code-point-by-code-point
// reference, and ConvertFromUtf16 of arbitrary units into every target.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/TextEncoding.h"
#include "foundation/Utf16Text.h"
#include "foundation/Utf8Decoder.h"

namespace
{
// Prints which rule broke before aborting, so that the fuzzer's crash report names it.
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// Returns the number of bytes that start no well-formed sequence.
size_t WalkDecoder(const uint8* bytes, size_t length)
{
    size_t invalid = 0;
    for (size_t position = 0; position < length;)
    {
        // 99 is a length no sequence can have, so a decoder that forgets to set it fails the
        // checks on either branch: a failure must report 0 and a success 1 to 4.
        size_t used = 99;
        const int32 codePoint = DecodeUtf8(bytes + position, length - position, &used);
        if (codePoint < 0)
        {
            Check(codePoint == -1 && used == 0, "a failed decode uses no bytes");
            ++invalid;
            // Steps a single byte, since a failed decode reports no length, and without it the
            // loop would not end. For C3 28 the C3 is counted, then 28 decodes by itself, and the
            // result is 1.
            ++position;
            continue;
        }
        Check(used >= 1 && used <= 4 && used <= length - position, "bytes used within the length");
        uint8 again[4];
        // Encoding again catches overlong forms: if C0 AF were accepted as U+002F, it would come
        // back as the single byte 2F and differ in length.
        const int32 encoded = EncodeUtf8(again, sizeof again, static_cast<uint32>(codePoint));
        Check(encoded == static_cast<int32>(used) && std::memcmp(again, bytes + position, used) == 0,
              "re-encoding gives the same bytes");
        position += used;
    }
    return invalid;
}

// What ReplaceWithUtf8 must insert: one code point at a time from DecodeUtf8, a byte that does
// not decode standing for itself.
std::u16string ReferenceDecode(const uint8* bytes, size_t length)
{
    std::u16string units;
    for (size_t position = 0; position < length;)
    {
        size_t used = 0;
        const int32 codePoint = DecodeUtf8(bytes + position, length - position, &used);
        if (codePoint < 0)
        {
            // The byte value becomes the unit value, so a stray FF turns into U+00FF.
            units += static_cast<char16_t>(bytes[position]);
            ++position;
            continue;
        }
        // Two units hold any code point; U+1F600, for example, needs both, as D83D DE00.
        UTF16TextChar pair[2];
        units.append(pair, static_cast<size_t>(EncodeUtf16(pair, 2, static_cast<uint32>(codePoint))));
        position += used;
    }
    return units;
}

// Tries the two uses of ReplaceWithUtf8: filling an empty text and replacing a range with text on
// both sides.
void CheckReplace(const uint8* bytes, size_t length)
{
    const std::u16string expected = ReferenceDecode(bytes, length);
    std::u16string appended;
    ReplaceWithUtf8(appended, 0, 0, bytes, length);
    Check(appended == expected, "ReplaceWithUtf8 matches the reference");
    std::u16string inserted = u"<xyz>";
    // Start 1 and length 3 cover "xyz", so the brackets show whether anything outside the range
    // was touched.
    ReplaceWithUtf8(inserted, 1, 3, bytes, length);
    Check(inserted == u"<" + expected + u">", "ReplaceWithUtf8 inside a text");
}

bool IsWellFormedUtf16(const std::u16string& units)
{
    for (size_t i = 0; i < units.size(); ++i)
    {
        const char16_t unit = units[i];
        // A high surrogate followed by a low one is skipped as a pair, so the low half is not
        // judged alone. Any other surrogate falls to the next branch: D83D 0041 is refused at its
        // first unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            ++i;
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            return false;
    }
    return true;
}

void CheckConvert(const uint8* bytes, size_t length)
{
    // Five bytes give two units, and the odd one is dropped. Copying avoids reading units through
    // a pointer that may not be aligned for them.
    std::u16string units(length / 2, u'\0');
    std::memcpy(&units[0], bytes, units.size() * 2);
    // Counting through the targets relies on the enumerators from Ascii to Utf32BE being
    // consecutive.
    for (int32 encoding = kTextEncodingAscii; encoding <= kTextEncodingUtf32BE; ++encoding)
    {
        const TextEncoding target = static_cast<TextEncoding>(encoding);
        const size_t needed = ConvertFromUtf16(nullptr, 0, target, units.data(), units.size());
        // Exactly sized, so that any write past the answer shows under the address sanitizer.
        std::vector<uint8> exact(needed + (needed == 0));
        // Passes needed and not exact.size(): for an answer of 0 the vector still holds one byte,
        // which the converter must not be told about.
        const size_t written = ConvertFromUtf16(exact.data(), needed, target, units.data(), units.size());
        Check(written == needed, "size 0 answer equals the bytes written");
        std::vector<uint8> roomy(needed + 64);
        Check(ConvertFromUtf16(roomy.data(), roomy.size(), target, units.data(), units.size()) == needed,
              "a bigger buffer writes the same");
        Check(std::memcmp(roomy.data(), exact.data(), needed) == 0,
              "the same bytes in any big enough buffer");
        if (needed > 1)
        {
            // Only for answers above 1, because a buffer of size 0 would be taken as the question
            // for the size and not as one that is too small.
            std::vector<uint8> tooSmall(needed - 1);
            Check(ConvertFromUtf16(tooSmall.data(), tooSmall.size(), target, units.data(), units.size()) == 0,
                  "one byte short fails");
        }
        if (target != kTextEncodingUtf8)
            continue;
        // Holds for lone surrogates in the input as well, which have no UTF-8 form of their own.
        // For that reason the comparison with the original units below is limited to well-formed
        // text.
        Check(WalkDecoder(exact.data(), written) == 0, "the converter writes well-formed UTF-8");
        std::u16string back;
        ReplaceWithUtf8(back, 0, 0, exact.data(), written);
        if (written > 0 && IsWellFormedUtf16(units))
            Check(back == units, "well-formed text survives the round trip");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The count is of no interest here, as arbitrary bytes may well be malformed; the checks
    // inside the walk are what matters.
    WalkDecoder(data, size);
    CheckReplace(data, size);
    CheckConvert(data, size);
    return 0;
}
