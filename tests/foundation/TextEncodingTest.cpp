/*
 * Exercises conversion between UTF-8, UTF-16 and single-byte code pages, along with the UTF-16
 * text helpers and URL escaping built beside it. The single code point functions are pinned down
 * first by tables and exhaustive loops, and then serve as the reference for the bulk converters,
 * which work in blocks and must give the same result. Convert wraps the two-call protocol of
 * ConvertFromUtf16 (ask the size, then write), while DecodeStepByStep and AppendDecoded give the
 * expected and the actual side for ReplaceWithUtf8. Throughout, fill bytes of 0xEE show writes
 * outside the result, and Hex turns both sides into readable text so that a mismatch prints its
 * bytes.
 */
#include "foundation/TextEncoding.h"

#include <iconv.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PMString.h"
#include "foundation/CodePageTables.h"
#include "foundation/UrlEscaping.h"
#include "foundation/Utf16Text.h"
#include "foundation/Utf8Decoder.h"

namespace
{
typedef std::vector<uint8> Bytes;

// Writes two digits a byte, high half first, with a space before each byte but the first, so
// {0xC3, 0xA9} gives "C3 A9" and an empty vector gives "".
std::string Hex(const Bytes& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8 byte : bytes)
    {
        if (!text.empty())
            text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// Splits each unit high byte first whatever the host's byte order, so U+20AC prints as "20 AC" and
// a surrogate pair as "D8 3D DE 00".
std::string Hex(const std::u16string& units)
{
    Bytes bytes;
    for (char16_t unit : units)
    {
        bytes.push_back(static_cast<uint8>(unit >> 8));
        bytes.push_back(static_cast<uint8>(unit & 0xFF));
    }
    return Hex(bytes);
}

Bytes Utf8Of(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

// Converts with the size asked first, as callers do; checks that the answer to size 0 is what
// the conversion then writes.
Bytes Convert(TextEncoding encoding, const std::u16string& units, size_t* sizeAnswer = nullptr)
{
    const size_t needed = ConvertFromUtf16(nullptr, 0, encoding, units.data(), units.size());
    if (sizeAnswer)
        *sizeAnswer = needed;
    // The 64 spare bytes serve two ends: an overrun lands in them and is seen, and the size passed
    // is never 0, so the second call is a real conversion even when the first one answered 0.
    Bytes out(needed + 64, 0xEE);
    const size_t written = ConvertFromUtf16(out.data(), out.size(), encoding, units.data(), units.size());
    EXPECT_EQ(written, needed) << "size 0 answer differs from the bytes written";
    // A failed conversion may leave what it wrote; a result has nothing after it.
    for (size_t i = written; written > 0 && i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE) << "byte " << i << " past the result was written";
    // A failed conversion returns 0, so the caller gets an empty vector for it, the same as for
    // empty input. The tables below write an expected failure as {}.
    out.resize(written);
    return out;
}

// --- Single code points ---------------------------------------------------------------------

TEST(TextEncoding, EncodeUtf8ChecksRangeBeforeSize)
{
    // The result is the sequence length, 0 when the sequence does not fit, or -1 for a value that
    // is no Unicode scalar value. A size of 0 asks for the length without writing: 0x20AC with
    // size 0 gives 3, but with size 2 gives 0. The range comes first, so 0xD800 with size 0 is
    // still -1.
    struct Case
    {
        uint32 codePoint;
        size_t size;
        int32 result;
        Bytes bytes;
    };
    const Case cases[] = {
        {0x41, 4, 1, {0x41}},
        {0x7FF, 4, 2, {0xDF, 0xBF}},
        {0x20AC, 0, 3, {}},
        {0x20AC, 2, 0, {}},
        {0x20AC, 3, 3, {0xE2, 0x82, 0xAC}},
        {0xFFFF, 3, 3, {0xEF, 0xBF, 0xBF}},
        {0x1F600, 3, 0, {}},
        {0x10FFFF, 4, 4, {0xF4, 0x8F, 0xBF, 0xBF}},
        {0xD800, 0, -1, {}},
        {0xDFFF, 4, -1, {}},
        {0x110000, 4, -1, {}},
    };
    for (const auto& c : cases)
    {
        uint8 buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        EXPECT_EQ(EncodeUtf8(buffer, c.size, c.codePoint), c.result) << std::hex << c.codePoint;
        // With size 0 a positive result is only an answer about length, so no byte may have
        // changed. For {0x20AC, 0, 3} this makes written 0, and all four fill bytes are then
        // checked below.
        const size_t written = c.result > 0 && c.size > 0 ? static_cast<size_t>(c.result) : 0;
        EXPECT_EQ(Hex(Bytes(buffer, buffer + written)), Hex(c.bytes));
        for (size_t i = written; i < 4; ++i)
            EXPECT_EQ(buffer[i], 0xEE) << "wrote past the sequence for " << std::hex << c.codePoint;
    }
}

TEST(TextEncoding, DecodeUtf8AcceptsOnlyWellFormedSequences)
{
    struct Case
    {
        Bytes bytes;
        int32 codePoint;
        size_t used;
    };
    // Failure is -1 with a used count of 0, and bytes after a complete sequence are ignored: C3 A9
    // 41 gives U+00E9 and uses 2. The ill-formed rows sit right beside legal values, such as E0 9F
    // BF, one step under the smallest three-byte form E0 A0 80.
    const Case cases[] = {
        {{}, -1, 0},
        {{0x41, 0x42}, 0x41, 1},
        {{0xC3, 0xA9, 0x41}, 0xE9, 2},
        {{0xE2, 0x82, 0xAC}, 0x20AC, 3},
        {{0xF0, 0x9F, 0x98, 0x80}, 0x1F600, 4},
        {{0xF4, 0x8F, 0xBF, 0xBF}, 0x10FFFF, 4},
        {{0xC0, 0x80}, -1, 0},             // overlong NUL
        {{0xE0, 0x9F, 0xBF}, -1, 0},       // overlong three-byte form
        {{0xF0, 0x8F, 0xBF, 0xBF}, -1, 0}, // overlong four-byte form
        {{0xED, 0xA0, 0x80}, -1, 0},       // surrogate
        {{0xF4, 0x90, 0x80, 0x80}, -1, 0}, // above U+10FFFF
        {{0xF5, 0x80, 0x80, 0x80}, -1, 0},
        {{0x80}, -1, 0},       // stray continuation
        {{0xE2, 0x82}, -1, 0}, // truncated
        {{0xE2, 0x41, 0x41}, -1, 0},
    };
    for (const auto& c : cases)
    {
        // Starts at a value no row expects, so a decoder that left the count unset on failure
        // would be caught.
        size_t used = 99;
        EXPECT_EQ(DecodeUtf8(c.bytes.data(), c.bytes.size(), &used), c.codePoint) << Hex(c.bytes);
        EXPECT_EQ(used, c.used) << Hex(c.bytes);
    }
}

// Every scalar value decodes from its encoding, and every sequence the decoder accepts is the
// encoding of what it returns, so nothing ill-formed slips through.
TEST(TextEncoding, DecodeUtf8IsExactlyTheInverseOfEncodeUtf8)
{
    for (uint32 codePoint = 0; codePoint <= 0x10FFFF; ++codePoint)
    {
        // Surrogates are not scalar values and EncodeUtf8 answers -1 for them, so the loop jumps
        // from 0xD7FF straight to 0xE000.
        if (codePoint == 0xD800)
            codePoint = 0xE000;
        uint8 buffer[4];
        const int32 length = EncodeUtf8(buffer, sizeof buffer, codePoint);
        ASSERT_GT(length, 0);
        size_t used = 0;
        ASSERT_EQ(DecodeUtf8(buffer, static_cast<size_t>(length), &used), static_cast<int32>(codePoint));
        ASSERT_EQ(used, static_cast<size_t>(length));
        // Taking the last byte off a longer sequence must make it fail, and the count must go back
        // to 0 from the value the successful call just stored.
        if (length > 1)
        {
            ASSERT_EQ(DecodeUtf8(buffer, static_cast<size_t>(length - 1), &used), -1)
                << std::hex << codePoint;
            ASSERT_EQ(used, 0u);
        }
    }

    // A rejected sequence passes if it reports no bytes used; an accepted one passes if encoding
    // its code point gives back the same bytes. Were C0 80 taken as U+0000, it would encode to the
    // single byte 00, the lengths 1 and 2 would differ, and the check would fail.
    auto checkAccepted = [](const uint8* bytes, size_t length)
    {
        size_t used = 0;
        const int32 codePoint = DecodeUtf8(bytes, length, &used);
        if (codePoint < 0)
            return used == 0;
        uint8 again[4];
        const int32 encoded = EncodeUtf8(again, sizeof again, static_cast<uint32>(codePoint));
        return encoded == static_cast<int32>(used) && std::memcmp(again, bytes, used) == 0;
    };
    // Every three-byte prefix after a lead byte; the decision on other first bytes takes one byte.
    const uint8 tails[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (uint32 lead = 0; lead < 256; ++lead)
        for (uint32 second = 0; second < 256; ++second)
            for (uint32 third = 0; third < 256; ++third)
            {
                // For leads below 0xC0 the third loop variable is an index into tails, not a byte
                // value, so it has to stop after the ten entries. That leaves 192 * 256 * 10 =
                // 491,520 sequences there instead of over twelve million.
                if (lead < 0xC0 && third >= sizeof tails)
                    break;
                const uint8 sequence[3] = {static_cast<uint8>(lead), static_cast<uint8>(second),
                                           lead < 0xC0 ? tails[third] : static_cast<uint8>(third)};
                ASSERT_TRUE(checkAccepted(sequence, 3)) << Hex(Bytes(sequence, sequence + 3));
            }
    // Four-byte forms are tried with every second byte, since that is where overlong forms (F0 80
    // to F0 8F) and values above U+10FFFF (F4 90 and up) are told apart. The last two bytes need
    // only be continuations, so the values in tails around 0x80 and 0xBF are enough.
    for (uint32 lead = 0xF0; lead <= 0xFF; ++lead)
        for (uint32 second = 0; second < 256; ++second)
            for (uint8 third : tails)
                for (uint8 fourth : tails)
                {
                    const uint8 sequence[4] = {static_cast<uint8>(lead), static_cast<uint8>(second), third,
                                               fourth};
                    ASSERT_TRUE(checkAccepted(sequence, 4)) << Hex(Bytes(sequence, sequence + 4));
                }
}

TEST(TextEncoding, EncodeUtf16WritesOneUnitOrAPair)
{
    // Unlike EncodeUtf8, this function gives 0 both for a code point that does not fit and for one
    // that is not a scalar value, and a capacity of 0 is a plain lack of room, not a question
    // about size.
    struct Case
    {
        uint32 codePoint;
        size_t capacity;
        int32 result;
        std::u16string units;
    };
    const Case cases[] = {
        {0x41, 1, 1, u"A"},   {0xFFFF, 1, 1, u"\uFFFF"}, {0x1F600, 2, 2, u"\U0001F600"},
        {0x1F600, 1, 0, u""}, {0x41, 0, 0, u""},         {0xD800, 2, 0, u""},
        {0xDFFF, 2, 0, u""},  {0x110000, 2, 0, u""},
    };
    for (const auto& c : cases)
    {
        UTF16TextChar buffer[2] = {};
        EXPECT_EQ(EncodeUtf16(buffer, c.capacity, c.codePoint), c.result) << std::hex << c.codePoint;
        EXPECT_EQ(std::u16string(buffer, c.result > 0 ? static_cast<size_t>(c.result) : 0), c.units);
    }
}

// --- UTF-16 text utilities ------------------------------------------------------------------

TEST(TextEncoding, Utf16PrevCodePointStepsOverWholePairsOnly)
{
    // Positions are offsets in units from the start. From 3 in "a" plus a pair the answer is 1, as
    // both halves are stepped over. Position 0 stays at 0, and a low surrogate at the very start
    // must not make the function look at a unit before it.
    struct Case
    {
        std::u16string text;
        size_t position;
        size_t expected;
    };
    const Case cases[] = {
        {u"ab", 2, 1},
        {u"a\U0001F600", 3, 1},
        {u"\U0001F600", 2, 0},
        {u"ab", 0, 0},
        {u"\xDC00", 1, 0},
        // A lone low surrogate is one character: the 'a' before it is not skipped.
        {u"a\xDC00", 2, 1},
    };
    for (const auto& c : cases)
    {
        const UTF16TextChar* start = c.text.data();
        EXPECT_EQ(Utf16PrevCodePoint(start, start + c.position) - start, static_cast<ptrdiff_t>(c.expected))
            << Hex(c.text) << " at " << c.position;
    }
}

TEST(TextEncoding, Utf16CompareRangeComparesCodePoints)
{
    // The count is in units and applies to both strings, so a range may end in the middle of a
    // pair.
    struct Case
    {
        std::u16string a;
        std::u16string b;
        size_t count;
        int sign;
    };
    const Case cases[] = {
        {u"a", u"b", 1, -1},
        {u"abc", u"abc", 3, 0},
        {u"abX", u"abY", 2, 0},
        // By units U+D83D is below U+FFFF; as the code point U+1F600 it is above.
        {u"\U0001F600", u"\uFFFF\uFFFF", 2, 1},
        // The low surrogate lies outside the range, so the high one stands alone.
        {u"\U0001F600", u"\uFFFF\uFFFF", 1, -1},
    };
    for (const auto& c : cases)
    {
        const int32 result = Utf16CompareRange(c.a.data(), c.b.data(), c.count);
        // Reduces the result to -1, 0 or 1, because for pairs the table fixes the order and not
        // the size of the difference.
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << Hex(c.a) << " / " << Hex(c.b) << " over " << c.count;
    }
    // For two ordinary units the result is their exact difference, here -1.
    EXPECT_EQ(Utf16CompareRange(u"a", u"b", 1), u'a' - u'b');
}

TEST(TextEncoding, Utf16CopyUnitsChecksCapacityAndMovesOverlaps)
{
    std::u16string text = u"abcdef";
    // A null destination with capacity 0 asks how many units are needed.
    EXPECT_EQ(Utf16CopyUnits(nullptr, 0, text.data(), 4), 4);
    UTF16TextChar small[3] = {u'x', u'x', u'x'};
    // Four units do not fit in three, and the copy is all or nothing: the result is 0 and the
    // buffer keeps its contents.
    EXPECT_EQ(Utf16CopyUnits(small, 3, text.data(), 4), 0);
    EXPECT_EQ(std::u16string(small, 3), u"xxx");
    // The destination starts two units into the source. A plain forward copy would read units it
    // had already overwritten and leave "ababab"; the right result needs a move that allows for
    // overlap.
    EXPECT_EQ(Utf16CopyUnits(&text[2], 4, text.data(), 4), 4);
    EXPECT_EQ(text, u"ababcd");
    // The length ends at the first zero unit, so the text after the embedded one is not counted.
    EXPECT_EQ(Utf16Length(u"abc\0def"), 3u);
    EXPECT_EQ(Utf16Length(u""), 0u);
}

TEST(TextEncoding, CopySubstringToPMStringStopsAtTheEnd)
{
    const std::u16string text = u"hello";
    PMString out;
    // The count comes before the start position: three units from index 1 of "hello" are "ell". A
    // successful copy also clears the translatable flag.
    EXPECT_EQ(CopySubstringToPMString(text, out, 3, 1), 3);
    EXPECT_EQ(out.Units(), u"ell");
    EXPECT_FALSE(out.GetTranslatable());

    // Only two units remain from index 3, so a count of 100 is cut to 2. The earlier contents of
    // the string are replaced, not added to.
    EXPECT_EQ(CopySubstringToPMString(text, out, 100, 3), 2);
    EXPECT_EQ(out.Units(), u"lo");

    // A start at the end of the text copies nothing, and then both the contents and the
    // translatable flag stay as they were.
    PMString untouched("keep");
    EXPECT_EQ(CopySubstringToPMString(text, untouched, 3, 5), 0);
    EXPECT_EQ(untouched.Units(), u"keep");
    EXPECT_TRUE(untouched.GetTranslatable());

    std::u16string appended = u"ab";
    AppendUtf16Units(appended, u"cd", 2);
    EXPECT_EQ(appended, u"abcd");
}

// --- Conversion from UTF-16 -----------------------------------------------------------------

TEST(TextEncoding, ConvertToUtf8HandlesSurrogatesOneUnitAtATime)
{
    struct Case
    {
        std::u16string units;
        Bytes bytes;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: written
    // as one literal, \xDC00 followed by b would be a single, longer escape. A high surrogate as
    // the last unit makes the whole conversion fail, so "ab" before it yields nothing, whereas an
    // unpaired surrogate elsewhere costs just one '?'.
    const Case cases[] = {
        {u"a\u00E9\u20AC", {0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}},
        {u"\U0001F600", {0xF0, 0x9F, 0x98, 0x80}},
        {u"a\xDC00"
         u"b",
         {0x61, '?', 0x62}},
        // An unpaired high surrogate is '?' and the unit after it keeps its own character.
        {u"\xD83D"
         u"A",
         {'?', 0x41}},
        {u"\xD800\uE000", {'?', 0xEE, 0x80, 0x80}},
        {u"\xDBFF\uFFFF", {'?', 0xEF, 0xBF, 0xBF}},
        {u"\xD800\U00010000", {'?', 0xF0, 0x90, 0x80, 0x80}},
        {u"\xD800\xD800", {}}, // the second is the last unit
        {u"ab\xD800", {}},
    };
    for (const auto& c : cases)
    {
        size_t sizeAnswer = 0;
        EXPECT_EQ(Hex(Convert(kTextEncodingUtf8, c.units, &sizeAnswer)), Hex(c.bytes)) << Hex(c.units);
        // A failing text must already answer 0 when asked for its size, so a caller learns of the
        // failure before allocating.
        EXPECT_EQ(sizeAnswer, c.bytes.size()) << Hex(c.units);
    }
}

TEST(TextEncoding, ConvertToUtf8FailsWhenTheDestinationIsTooSmall)
{
    uint8 buffer[3];
    EXPECT_EQ(ConvertFromUtf16(buffer, 3, kTextEncodingUtf8, u"ab", 2), 2u);
    EXPECT_EQ(ConvertFromUtf16(buffer, 3, kTextEncodingUtf8, u"abc", 3), 3u);
    EXPECT_EQ(ConvertFromUtf16(buffer, 3, kTextEncodingUtf8, u"abcd", 4), 0u);
    // Two units can need more bytes than ASCII would: one for 'a' and three for U+20AC make 4,
    // which is over the 3 available.
    EXPECT_EQ(ConvertFromUtf16(buffer, 3, kTextEncodingUtf8, u"a\u20AC", 2), 0u);
    EXPECT_EQ(ConvertFromUtf16(buffer, 3, kTextEncodingUtf8, u"a", 0), 0u);

    // Long ASCII runs take the block path; its limit checks must match the one-by-one path.
    const std::u16string ascii(40, u'x');
    std::vector<uint8> exact(40);
    EXPECT_EQ(ConvertFromUtf16(exact.data(), 40, kTextEncodingUtf8, ascii.data(), 40), 40u);
    // One byte short of the 40 needed, so the conversion has to report 0 and not a partial count.
    std::vector<uint8> shortBuffer(39, 0xEE);
    EXPECT_EQ(ConvertFromUtf16(shortBuffer.data(), 39, kTextEncodingUtf8, ascii.data(), 40), 0u);

    // And so must those of the three-byte blocks.
    const std::u16string cjk(40, u'\u4E2D');
    // U+4E2D takes three bytes, so 40 units need exactly 120. With 119 the last character lacks
    // one byte and the call must give 0.
    std::vector<uint8> cjkExact(120);
    EXPECT_EQ(ConvertFromUtf16(cjkExact.data(), 120, kTextEncodingUtf8, cjk.data(), 40), 120u);
    EXPECT_EQ(ConvertFromUtf16(cjkExact.data(), 119, kTextEncodingUtf8, cjk.data(), 40), 0u);
}

// The block paths (ASCII runs, runs of pairs, runs of three-byte characters) must give what one
// code point at a time gives, wherever a run starts and stops.
TEST(TextEncoding, ConvertToUtf8MatchesCodePointByCodePointEncoding)
{
    // The pieces mix lengths, lone surrogates and the edges of the three-byte range (U+0800,
    // U+D7FF, U+E000, U+FFFF). None of them may end in a high surrogate: as the final piece it
    // would make the whole conversion fail, while the reference loop below would give '?'.
    const std::u16string pieces[] = {u"\u00E9",
                                     u"\u4E2D\u6587\u5B57",
                                     u"\U0001F600",
                                     u"\U0001F600\U0001F389\U0001F44D\U0001F680\U0001F30D",
                                     u"\xDC00",
                                     u"\xD800Q",
                                     u"\U0001F600\U0001F389\xD83D\U0001F680",
                                     u"\u7DE8\u96C6\u8005\u8A18\u4E8B\u6587\u66F8\u4FDD\u6301\u540C\u6B65\u3002",
                                     u"\u0800\uFFFF\uD7FF\uE000\u0800\uFFFF\uD7FF\uE000\u07FF\uFFFF",
                                     u"\u7DE8\u96C6\u8005\u8A18\xDC00\u4E8B\u6587\u66F8\u4FDD\u6301"};
    // With a fixed seed this generator yields the same sequence on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::u16string units;
    for (int piece = 0; piece < 600; ++piece)
    {
        // From 0 to 39 letters go before each piece, which shifts where the next run starts
        // against the converter's blocks. With 0 letters two pieces touch directly.
        units.append(random() % 40, u'a' + piece % 26);
        units += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    }
    Bytes expected;
    for (size_t i = 0; i < units.size(); ++i)
    {
        uint32 codePoint = units[i];
        // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The increment inside
        // the sum consumes the low unit, so the loop does not visit it again as a lone surrogate.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (units[++i] - 0xDC00u);
        else if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            codePoint = '?';
        uint8 encoded[4];
        const int32 length = EncodeUtf8(encoded, 4, codePoint);
        expected.insert(expected.end(), encoded, encoded + length);
    }
    EXPECT_EQ(Convert(kTextEncodingUtf8, units), expected);

    // And back, with the same runs.
    std::u16string back;
    // The way back is compared in bytes, not units: lone surrogates in the original text have
    // become '?' and cannot return. The expected bytes are well formed, so they must survive
    // decoding and encoding unchanged.
    ReplaceWithUtf8(back, 0, 0, expected.data(), expected.size());
    Bytes again = Convert(kTextEncodingUtf8, back);
    EXPECT_EQ(again, expected);
}

TEST(TextEncoding, ConvertToUtf8InPlace)
{
    std::u16string units = u"h\u00E9llo w\u00F6rld, \U0001F600!";
    // Has to be computed before the call below, which overwrites the units with its output.
    const Bytes expected = Convert(kTextEncodingUtf8, units);
    const size_t count = units.size();
    // Source and destination are the same memory, with room for count * 2 bytes. In this text the
    // output never gets ahead of the input: ASCII shrinks from two bytes to one, an accented
    // letter stays at two, and the pair stays at four.
    const size_t written = ConvertFromUtf16(&units[0], count * 2, kTextEncodingUtf8, units.data(), count);
    ASSERT_EQ(written, expected.size());
    EXPECT_EQ(std::memcmp(units.data(), expected.data(), written), 0);
}

TEST(TextEncoding, ConvertToOtherEncodings)
{
    struct Case
    {
        TextEncoding encoding;
        std::u16string units;
        Bytes bytes;
    };
    // Characters the target lacks become '?', and a pair becomes a single '?', not two. U+0080 has
    // no byte in Windows-1252, where 0x80 is the euro sign. UTF-16 output passes units through
    // unchecked, so a trailing high surrogate is kept there, while the code pages and UTF-32 fail
    // on it as UTF-8 does.
    const Case cases[] = {
        {kTextEncodingAscii, u"a\u00E9", {0x61, '?'}},
        {kTextEncodingWindows1252, u"\u00E9\u20AC\u0080\u0160", {0xE9, 0x80, '?', 0x8A}},
        {kTextEncodingMacRoman, u"\u00E9\u20AC\u00A4\uF8FF", {0x8E, 0xDB, '?', 0xF0}},
        {kTextEncodingWindows1252, u"\U0001F600x", {'?', 'x'}},
        {kTextEncodingMacRoman,
         u"\xD83D"
         u"A\xDC00",
         {'?', 'A', '?'}},
        {kTextEncodingWindows1252, u"a\xD800", {}},
        {kTextEncodingUtf16LE, u"a\u20AC\xD800", {0x61, 0x00, 0xAC, 0x20, 0x00, 0xD8}},
        {kTextEncodingUtf16BE, u"a\u20AC", {0x00, 0x61, 0x20, 0xAC}},
        {kTextEncodingUtf32LE, u"a\U0001F600", {0x61, 0, 0, 0, 0x00, 0xF6, 0x01, 0x00}},
        {kTextEncodingUtf32BE, u"\U0001F600", {0x00, 0x01, 0xF6, 0x00}},
        {kTextEncodingUtf32BE,
         u"\xD83D"
         u"A",
         {0, 0, 0, '?', 0, 0, 0, 'A'}},
        {kTextEncodingUtf32LE, u"\xDE00", {'?', 0, 0, 0}},
        {kTextEncodingUtf32LE, u"a\xD83D", {}},
    };
    for (const auto& c : cases)
    {
        size_t sizeAnswer = 0;
        EXPECT_EQ(Hex(Convert(c.encoding, c.units, &sizeAnswer)), Hex(c.bytes))
            << "encoding " << c.encoding << ": " << Hex(c.units);
        EXPECT_EQ(sizeAnswer, c.bytes.size());
        // Rows of one byte or none are left out: one byte less would be size 0, which asks for the
        // length and does not test for lack of room.
        if (c.bytes.size() > 1)
        {
            Bytes tooSmall(c.bytes.size() - 1);
            EXPECT_EQ(ConvertFromUtf16(tooSmall.data(), tooSmall.size(), c.encoding, c.units.data(),
                                       c.units.size()),
                      0u)
                << "encoding " << c.encoding;
        }
    }
    uint8 buffer[8];
    // A value that names no supported encoding gives 0, although the buffer has room for the
    // character.
    EXPECT_EQ(ConvertFromUtf16(buffer, sizeof buffer, static_cast<TextEncoding>(99), u"a", 1), 0u);
}

TEST(TextEncoding, SingleByteCharacterFunctions)
{
    // The second argument is returned when the page has no byte for the code point. U+20AC and
    // U+0080 show the direction: the input is a code point, so 0x80 in does not mean 0x80 out.
    EXPECT_EQ(ToWindows1252Char(0x20AC, '#'), 0x80);
    EXPECT_EQ(ToWindows1252Char(0x0080, '#'), '#');
    EXPECT_EQ(ToWindows1252Char(0x00FF, '#'), 0xFF);
    EXPECT_EQ(ToWindows1252Char(0x0178, '#'), 0x9F);
    EXPECT_EQ(ToWindows1252Char(0x1F600, '#'), '#');
    EXPECT_EQ(ToMacRomanChar(0x20AC, '#'), 0xDB);
    EXPECT_EQ(ToMacRomanChar(0x02C7, '#'), 0xFF);
    EXPECT_EQ(ToMacRomanChar(0x00A4, '#'), '#');
    EXPECT_EQ(ToMacRomanChar(0x7F, '#'), 0x7F);
    EXPECT_EQ(ToAsciiChar(0x7F, '#'), 0x7F);
    EXPECT_EQ(ToAsciiChar(0x80, '#'), '#');
}

// The system's converter tables give an independent reading of both code pages. glibc's Mac
// OS Roman is an older mapping in three places: the currency sign where the euro now stands,
// Greek capital delta for the increment sign, and a private-use unit for the Apple logo.
TEST(TextEncoding, CodePagesAgreeWithTheSystemConverter)
{
    // Pairs a converter name with the function under test. The function pointer also identifies
    // the page further down.
    struct Page
    {
        const char* name;
        uint8 (*toByte)(uint32, uint8);
    };
    for (const Page& page : {Page{"CP1252", ToWindows1252Char}, Page{"MACINTOSH", ToMacRomanChar}})
    {
        // The target encoding comes first in iconv_open, so this converter turns a code page byte
        // into a UTF-16 unit, the opposite direction to the functions under test.
        iconv_t converter = iconv_open("UTF-16LE", page.name);
        ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << page.name;
        for (uint32 byte = 0x80; byte <= 0xFF; ++byte)
        {
            char in = static_cast<char>(byte);
            char* inPosition = &in;
            size_t inLeft = 1;
            char16_t unit = 0;
            char* outPosition = reinterpret_cast<char*>(&unit);
            size_t outLeft = 2;
            // A call with null buffers returns the converter to its initial state, so nothing from
            // the byte before affects this one.
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            if (iconv(converter, &inPosition, &inLeft, &outPosition, &outLeft) == static_cast<size_t>(-1))
                continue; // undefined in this code page
            // These are the three bytes where the system's table differs. They are left out here
            // and checked against fixed values after the loop.
            if (page.toByte == ToMacRomanChar && (byte == 0xC6 || byte == 0xDB || byte == 0xF0))
                continue;
            // Closes the circle: the system maps the byte to a unit, and the function must map
            // that unit back to the same byte.
            EXPECT_EQ(page.toByte(unit, '#'), byte) << page.name << " U+" << std::hex << unit;
        }
        iconv_close(converter);
    }
    EXPECT_EQ(ToMacRomanChar(0x2206, '#'), 0xC6);
    EXPECT_EQ(ToMacRomanChar(0x20AC, '#'), 0xDB);
    EXPECT_EQ(ToMacRomanChar(0xF8FF, '#'), 0xF0);
}

// --- UTF-8 into UTF-16 text -----------------------------------------------------------------

TEST(TextEncoding, ReplaceWithUtf8TakesUndecodableBytesAsLatin1)
{
    struct Case
    {
        Bytes bytes;
        std::u16string units;
    };
    // A byte that starts no valid sequence stands for itself, and decoding goes on at the very
    // next byte. In 61 E2 82 the sequence is cut short, so E2 becomes U+00E2 and then 82, tried on
    // its own, becomes U+0082. ED A0 80 gives three units in the same way, never a surrogate.
    const Case cases[] = {
        {{0x41, 0xFF, 0x42}, u"A\u00FFB"},
        {{0x61, 0xE2}, u"a\u00E2"},
        {{0x61, 0xE2, 0x82}, u"a\u00E2\u0082"},
        {{0xC0, 0x80}, u"\u00C0\u0080"},
        {{0xED, 0xA0, 0x80}, u"\u00ED\u00A0\u0080"},
        {{0xF0, 0x9F, 0x98, 0x80, 0x21}, u"\U0001F600!"},
        {Utf8Of("na\xC3\xAFve caf\xC3\xA9 \xE4\xB8\xAD"), u"na\u00EFve caf\u00E9 \u4E2D"},
    };
    for (const auto& c : cases)
    {
        // Exactly sized, so that a read past the end shows under the address sanitizer.
        const std::unique_ptr<uint8[]> exact(new uint8[c.bytes.size()]);
        std::memcpy(exact.get(), c.bytes.data(), c.bytes.size());
        std::u16string text;
        ReplaceWithUtf8(text, 0, 0, exact.get(), c.bytes.size());
        EXPECT_EQ(Hex(text), Hex(c.units)) << Hex(c.bytes);
    }
}

TEST(TextEncoding, ReplaceWithUtf8ReplacesTheRangeAndInsertsInPlace)
{
    struct Case
    {
        std::u16string text;
        size_t position;
        size_t count;
        const char* utf8;
        std::u16string result;
    };
    // Position and count are in units and are cut to the text: a count of 100 removes what is
    // there, and position 9 in "abc" means its end. A count of 0 inserts, and empty UTF-8 only
    // deletes.
    const Case cases[] = {
        {u"hello", 1, 3, "EY", u"hEYo"}, {u"xy", 1, 0, "\xC3\xA9", u"x\u00E9y"}, {u"xy", 2, 0, "z", u"xyz"},
        {u"abc", 0, 100, "", u""},       {u"abc", 9, 1, "!", u"abc!"},
    };
    for (const auto& c : cases)
    {
        std::u16string text = c.text;
        ReplaceWithUtf8(text, c.position, c.count, reinterpret_cast<const uint8*>(c.utf8),
                        std::strlen(c.utf8));
        EXPECT_EQ(text, c.result) << c.utf8;
    }

    // Four-byte sequences in blocks of sixteen bytes, one of them above U+10FFFF.
    const char* beyond = "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF4\x90\x80\x80\xF0\x9F\x98\x80"
                         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80";
    // The bad sequence F4 90 80 80 fills bytes 8 to 11 of the first block. Its four bytes become
    // four separate units, while the two pairs before it and the five after it stay whole.
    std::u16string decoded;
    ReplaceWithUtf8(decoded, 0, 0, reinterpret_cast<const uint8*>(beyond), std::strlen(beyond));
    EXPECT_EQ(decoded, u"\U0001F600\U0001F600\u00F4\u0090\u0080\u0080\U0001F600\U0001F600\U0001F600\U0001F600"
                       u"\U0001F600");

    // Long ASCII runs with stray bytes inside them, around the 16-byte blocks.
    std::string bytes;
    std::u16string expected;
    // Run lengths from 0 to 59 end at varied places in a block. After each run, E9 looks like a
    // three-byte lead but is followed by C3, so it stands alone as U+00E9; C3 A9 then decodes to
    // U+00E9 as well, hence two equal units.
    for (int run = 0; run < 60; ++run)
    {
        bytes.append(static_cast<size_t>(run), 'k');
        expected.append(static_cast<size_t>(run), u'k');
        bytes += "\xE9\xC3\xA9";
        expected += u"\u00E9\u00E9";
    }
    // Inserting between the brackets also shows that the text after the position is moved and not
    // overwritten.
    std::u16string text = u"[]";
    ReplaceWithUtf8(text, 1, 0, reinterpret_cast<const uint8*>(bytes.data()), bytes.size());
    EXPECT_EQ(text, u"[" + expected + u"]");
}

// What ReplaceWithUtf8 must give: one code point at a time from DecodeUtf8, a byte that does not
// decode standing for itself.
std::u16string DecodeStepByStep(const std::string& bytes)
{
    std::u16string units;
    for (size_t position = 0; position < bytes.size();)
    {
        size_t used = 0;
        const int32 codePoint =
            DecodeUtf8(reinterpret_cast<const uint8*>(bytes.data()) + position, bytes.size() - position, &used);
        // Preloaded with the raw byte as the fallback, which EncodeUtf16 overwrites when the bytes
        // decode. The inner cast to uint8 matters where char is signed: without it 0xFF would
        // widen to U+FFFF instead of U+00FF.
        UTF16TextChar decoded[2] = {static_cast<UTF16TextChar>(static_cast<uint8>(bytes[position])), 0};
        const int32 count = codePoint < 0 ? 1 : EncodeUtf16(decoded, 2, static_cast<uint32>(codePoint));
        units.append(decoded, static_cast<size_t>(count));
        // A failed decode reports 0 bytes used, so the step must be 1 in that case or the loop
        // would never end.
        position += codePoint < 0 ? 1 : used;
    }
    return units;
}

// Exactly sized, so that a read past the end shows under the address sanitizer.
std::u16string AppendDecoded(const std::string& bytes)
{
    const std::unique_ptr<uint8[]> exact(new uint8[bytes.size()]);
    std::memcpy(exact.get(), bytes.data(), bytes.size());
    std::u16string text;
    ReplaceWithUtf8(text, 0, 0, exact.get(), bytes.size());
    return text;
}

// Runs of three-byte sequences are read two at a time and Latin text sixteen bytes at a time: a
// sequence that breaks the run, at any place in it, must still be taken as DecodeUtf8 takes it.
TEST(TextEncoding, ReplaceWithUtf8BreaksBlocksWhereDecodeUtf8Does)
{
    const char* const intruders[] = {
        "\xED\xA0\x80", // surrogate
        "\xE0\x9F\xBF", // overlong
        "\xC1\xBF",      // overlong
        "\xE2\x41\x41", // no continuation
        "\xE2\x82",      // cut short
        "\xC3",           // cut short
        "\xC3\xC3\xA9", "\xDF\xBF", "\xF0\x9F\x98\x80", "\xE4\xB8\xAD", "z", "\x80",
    };
    const std::string pieces[] = {"\xE4\xB8\xAD", "a\xC3\xA9", "abc"};
    for (const std::string& piece : pieces)
    {
        for (const char* intruder : intruders)
        {
            // The intruder goes before each of the 21 pieces in turn, so it meets a block at its
            // start, inside it and near the end of the text. A piece always follows it, so a
            // sequence cut short is followed by a byte that cannot complete it.
            for (size_t before = 0; before <= 20; ++before)
            {
                std::string bytes;
                for (size_t i = 0; i < 21; ++i)
                    bytes += i == before ? intruder + piece : piece;
                EXPECT_EQ(Hex(AppendDecoded(bytes)), Hex(DecodeStepByStep(bytes)))
                    << Hex(Bytes(bytes.begin(), bytes.end()));
            }
        }
    }
}

// Long texts are decoded a few kilobytes at a time: sequences and blocks that straddle a piece's
// end must come out whole.
TEST(TextEncoding, ReplaceWithUtf8DecodesLongTextsWhole)
{
    // Holds sequences of two, three and four bytes and one cut short, and ends in a lone C3.
    // Inside the text a filler byte that is no continuation follows that C3; at the very end
    // nothing does. In both places it must come out as U+00C3.
    const std::string mixed = "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xE2\x82 \xC3\xA9t\xC3";
    const std::string fillers[] = {"a", "\xE4\xB8\xAD", "a\xC3\xA9", "\xF0\x9F\x98\x80"};
    for (const std::string& filler : fillers)
    {
        // Moves the start of the mixed bytes from offset 4060 to 4107 one byte at a time, so that
        // different sequences, and different bytes within them, fall on a boundary in that range.
        for (size_t shift = 0; shift < 48; ++shift)
        {
            std::string bytes;
            while (bytes.size() < 4060 + shift)
                bytes += filler;
            // May cut a filler in the middle. For the three-byte filler, 4060 = 1353 * 3 + 1, so
            // with shift 0 a lone E4 is left just before the mixed bytes, which also has to stand
            // for itself.
            bytes.resize(4060 + shift);
            // A run long enough to overflow a piece if it were not cut at the piece's end.
            bytes += mixed;
            while (bytes.size() < 20000)
                bytes += filler;
            bytes += mixed;
            const std::u16string expected = DecodeStepByStep(bytes);
            ASSERT_EQ(AppendDecoded(bytes), expected) << "filler " << Hex(Bytes(filler.begin(), filler.end()))
                                                      << ", shift " << shift;
            // Inside a text, the same.
            std::u16string text = u"<>";
            // The same bytes inserted between two units: pieces decoded one after another must
            // stay in order, and the closing unit must end up after the last of them.
            ReplaceWithUtf8(text, 1, 0, reinterpret_cast<const uint8*>(bytes.data()), bytes.size());
            ASSERT_EQ(text, u"<" + expected + u">");
        }
    }
}

TEST(TextEncoding, Utf8RoundTripThroughUtf16)
{
    // The literal is split after \xA7 and \x9F because the letters a and e that follow are hex
    // digits and would otherwise join the escape.
    const char* text = "ASCII, fran\xC3\xA7"
                       "ais, Stra\xC3\x9F"
                       "e, \xE4\xB8\xAD\xE6\x96\x87, \xF0\x9F\x98\x80\xF0\x9F\x91\x8D";
    std::string repeated;
    // Repeating the text places its sequences at many different offsets, so the block paths take
    // part in the round trip. All of it is well formed, so the bytes must come back exactly.
    for (int i = 0; i < 50; ++i)
        repeated += text;
    std::u16string units;
    ReplaceWithUtf8(units, 0, 0, reinterpret_cast<const uint8*>(repeated.data()), repeated.size());
    const Bytes back = Convert(kTextEncodingUtf8, units);
    EXPECT_EQ(std::string(back.begin(), back.end()), repeated);
}

TEST(TextEncoding, AppendUrlEscapedEscapesReservedCharactersOnly)
{
    // The function appends and leaves what is already there alone, so the '=' of "q=" stays
    // although '=' is a reserved character. A space is not escaped either.
    std::string out = "q=";
    const char* text = "a b/c?d%";
    AppendUrlEscaped(out, reinterpret_cast<const uint8*>(text), std::strlen(text));
    EXPECT_EQ(out, "q=a b%2Fc%3Fd%25");

    std::string reserved;
    // Each of these becomes '%' and two upper-case hex digits, '%' itself included, so '/' (0x2F)
    // gives "%2F".
    const char* all = "!*'();:@&=+$,/?%#[]";
    AppendUrlEscaped(reserved, reinterpret_cast<const uint8*>(all), std::strlen(all));
    EXPECT_EQ(reserved, "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");

    std::string unchanged;
    // Quotes, braces, control byte 7F and the bytes of non-ASCII UTF-8 pass through as they are;
    // the result is therefore not pure ASCII when the input is not.
    const char* other = "Az09-_.~\"<>\\^`{|} \xC3\xA9\x7F";
    AppendUrlEscaped(unchanged, reinterpret_cast<const uint8*>(other), std::strlen(other));
    EXPECT_EQ(unchanged, other);
}
} // namespace
