/*
 * Checks that text keeps its meaning as it passes between PMString, which holds UTF-16 units and a
 * translatable flag, and UTF-8 bytes, and that formatted keys and hashes come out as fixed values.
 * Broken input is the main concern: decoding UTF-8 stops at the first bad sequence, while encoding
 * UTF-16 drops a lone surrogate and carries on. Output strings are often reused between calls, so
 * leftovers from an earlier result would show.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "PMString.h"
#include "foundation/HostStrings.h"
#include "resources/StringTables.h"

namespace
{
constexpr PluginID kOwner{0x7C0100};

// Takes raw units with a count, so a test can hold lone surrogates, which valid UTF-8 cannot
// express.
PMString Units(std::u16string units)
{
    return PMString(units.data(), units.size());
}

TEST(HostStrings, FormatStringKeyTranslatesThenFillsTheParameters)
{
    // The table stays registered until RemoveTables, so it is taken down before the checks.
    // Filling is a single pass: the ^2 inside the first parameter is not expanded again, or the
    // result would begin "ab of b".
    Host::StringTables::AddTable(kOwner, "en_US", {{u"1399tFmt", u"^1 of ^2 (^3^4)"}});
    PMString out;
    FormatStringKey(out, "1399tFmt", PMString("a^2"), PMString("b"));
    Host::StringTables::RemoveTables(kOwner);
    EXPECT_EQ(out.GetUTF8String(), "a^2 of b ()") << "a parameter's own ^n stays; the others are empty";
    EXPECT_FALSE(out.GetTranslatable());
    FormatStringKey(out, "1399tMissing", PMString("x"));
    EXPECT_EQ(out.GetUTF8String(), "1399tMissing") << "a missing key is its own text";
}

TEST(HostStrings, Utf8DecodingStopsAtTheFirstInvalidSequence)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    // ED A0 80 would encode the surrogate D800, and C0 AF is a two-byte form of a one-byte
    // character. The valid "c" or "z" after such a sequence must not appear, because decoding does
    // not resume.
    const Case cases[] = {
        {"plain and astral", "a\xC3\xA9\xF0\x9F\x98\x80", u"a\u00E9\U0001F600"},
        {"an overlong form before a valid character",
         "ab\xC0\xAF"
         "c",
         u"ab"},
        {"a truncated sequence", "x\xE2\x82", u"x"},
        {"an encoded surrogate", "y\xED\xA0\x80z", u"y"},
        {"a zero byte is a character", std::string("p\0q", 3), std::u16string(u"p\0q", 3)},
    };
    for (const Case& c : cases)
    {
        // The prefix shows that appending keeps what was there; the assignment to the same string
        // must then remove it.
        PMString text("before:");
        AppendUtf8ToPMString(text, c.bytes);
        EXPECT_EQ(text.Units(), u"before:" + c.expected) << c.name;
        EXPECT_FALSE(text.GetTranslatable()) << c.name;
        AssignUtf8ToPMString(text, c.bytes);
        EXPECT_EQ(text.Units(), c.expected) << c.name;
        EXPECT_EQ(PMStringFromUtf8(c.bytes).Units(), c.expected) << c.name;
    }
}

TEST(HostStrings, Utf16ToUtf8PairsSurrogatesAndDropsLoneOnes)
{
    std::string out = "<";
    // Dropping lone surrogates is not an error, so the result is still 0. The literal is split
    // because "\xD800b" would be read as one longer hex escape.
    EXPECT_EQ(AppendUtf16AsUtf8(out, u"a\U0001F600\xD800"
                                     u"b\xDC00\xD83D"),
              0);
    EXPECT_EQ(out, "<a\xF0\x9F\x98\x80"
                   "b")
        << "a lone high surrogate at the end is dropped";
    // Longer than the 128-byte chunks, with a four-byte character across a chunk boundary.
    std::u16string many(42, u'\u20AC');
    // The 42 euro signs take 42 * 3 = 126 bytes, so this character fills bytes 126 to 129 and
    // straddles offset 128.
    many += u"\U0001F600";
    std::string big;
    AppendUtf16AsUtf8(big, many);
    ASSERT_EQ(big.size(), 42u * 3 + 4);
    EXPECT_EQ(big.substr(126), "\xF0\x9F\x98\x80");
}

TEST(HostStrings, PMStringToUtf8CountsCodePointsAndSkips)
{
    const PMString text = Units(u"a\U0001F600b\xD800"
                                u"c");
    std::string out = "old";
    EXPECT_EQ(PMStringToUtf8(text, out, 100, 0), 4) << "the lone surrogate is passed over, not counted";
    EXPECT_EQ(out, "a\xF0\x9F\x98\x80"
                   "bc");
    // The third argument limits the code points written and the fourth says how many to skip: "a"
    // is skipped, then the pair and "b" make two.
    EXPECT_EQ(PMStringToUtf8(text, out, 2, 1), 2) << "skips one code point, the pair counts once";
    EXPECT_EQ(out, "\xF0\x9F\x98\x80"
                   "b");
    EXPECT_EQ(PMStringToUtf8(text, out, 10, 5), 0);
    EXPECT_TRUE(out.empty()) << "a skip beyond the end";
    EXPECT_EQ(PMStringToUtf8(text, out, 0, 0), 0);
    EXPECT_TRUE(out.empty());
}

TEST(HostStrings, PMStringToUtf8BufferMeasuresWritesAndRefuses)
{
    const PMString text = Units(u"x\u00E9y");
    char buffer[8] = {};
    EXPECT_EQ(PMStringToUtf8Buffer(text, nullptr, 0, 0), 4) << "the size needed";
    EXPECT_EQ(PMStringToUtf8Buffer(text, buffer, sizeof buffer, 1), 3);
    EXPECT_EQ(std::string(buffer, 3), "\xC3\xA9y");
    // The text needs 1 + 2 + 1 = 4 bytes, so two are refused with 0 and not reported as a partial
    // write.
    EXPECT_EQ(PMStringToUtf8Buffer(text, buffer, 2, 0), 0) << "too small";
    EXPECT_EQ(PMStringToUtf8Buffer(text, buffer, sizeof buffer, 99), 0) << "an index past the end";
}

TEST(HostStrings, HashPMStringIsFnv1aOverTheUnits)
{
    // Fixed vectors: the 64-bit FNV-1a of no bytes and of the UTF-16 bytes of "a" (61 00).
    EXPECT_EQ(HashPMString(PMString()), 0xcbf29ce484222325ULL);
    EXPECT_EQ(HashPMString(PMString("a")), 0x089be207b544f1e4ULL);
    // The reference for the second: the published FNV-1a 64 of the single byte 61, then one more
    // step with the byte 0.
    auto fnv1a = [](std::initializer_list<uint8> bytes)
    {
        // FNV-1a xors before it multiplies, and the product is meant to wrap at 64 bits.
        uint64 hash = 0xcbf29ce484222325ULL;
        for (const uint8 byte : bytes)
            hash = (hash ^ byte) * 0x100000001b3ULL;
        return hash;
    };
    EXPECT_EQ(fnv1a({0x61}), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a({0x61, 0x00}), 0x089be207b544f1e4ULL);
    // U+0102 is hashed as the bytes 02, 01, so the value does not depend on the machine's byte
    // order.
    EXPECT_EQ(HashPMString(Units(u"\u0102")), fnv1a({0x02, 0x01})) << "low byte first";
    PMString key("1399RA", PMString::kDontTranslateDuringCall);
    PMString copy = Units(u"1399RA");
    copy.SetTranslatable(kFalse);
    EXPECT_EQ(HashPMString(key), HashPMString(copy)) << "content alone counts";
    EXPECT_NE(HashPMString(Units(u"\u0102")), HashPMString(Units(u"\u0201")));
}
} // namespace
