/*
 * Runs JSON text through JsonValue in both directions and in both encodings: the helpers parse
 * UTF-8 or UTF-16 and write either form, and the results are compared as UTF-8 bytes or as exact
 * double bits. The tests pin down where the reader is lenient (text after the first value,
 * out-of-range numbers, some invalid bytes) and where it fails. They also cover memory ownership
 * when allocations are refused or parts leave a tree, the escaping of long strings against a
 * simple model, and the nesting limit. The last tests read sample documents from disk and are
 * skipped when those are absent.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "UnicodeSavvyString.h"
#include "foundation/JsonText.h"
#include "foundation/JsonValue.h"
#include "memory/AllocatorStats.h"

namespace
{
// Converts a UTF-8 test case to UTF-16 so that one table can drive both readers.
std::u16string Units(const std::string& utf8)
{
    UnicodeSavvyString text;
    text.SetUTF8(utf8.data(), utf8.size());
    return text.Units();
}

// The string starts with old content, so each comparison also shows that WriteUtf8 replaces its
// target and does not append to it.
std::string Write(const JsonValue& value)
{
    std::string text = "left over";
    value.WriteUtf8(text);
    return text;
}

// Goes back to UTF-8 at the end, so the result can be compared directly with that of Write. The
// old content again shows that the target is replaced.
std::string WriteThroughUtf16(const JsonValue& value)
{
    UnicodeSavvyString text;
    text.SetCString("left over");
    value.WriteUtf16(text);
    return text.GetUTF8String();
}

bool Parse(JsonValue& value, const std::string& text)
{
    return value.ParseUtf8(text);
}

bool ParseUnits(JsonValue& value, const std::u16string& units)
{
    return value.ParseUtf16(units.data(), units.size());
}

// Comparing bit patterns tells -0.0 from 0.0 and catches an error in the last digit, both of which
// a comparison with == or a tolerance could let through.
uint64 Bits(double value)
{
    uint64 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

TEST(JsonText, ReadsTheFirstValueAndFailsBrokenText)
{
    struct Case
    {
        const char* text;
        bool parses;
    };
    // A parse ends with the first complete value, so "truex" yields true and the x is never looked
    // at. Inside a container there is no such leniency: a missing comma, a trailing comma or a
    // missing bracket fails the whole parse.
    const Case cases[] = {
        {"{\"a\":1}   and more", true},
        {"  [1, 2 ,3 ]  ", true},
        {"truex", true},
        {"\"s\"tail", true},
        {"", false},
        {"   ", false},
        {"[1,", false},
        {"[1,]", false},
        {"[,1]", false},
        {"[1 2]", false},
        {"[tru]", false},
        {"nul", false},
        {"{\"a\" 1}", false},
        {"{\"a\":1,}", false},
        {"{\"a\":1", false},
        {"{a:1}", false},
        {"1.", false},
        {"1e", false},
        {"1e+", false},
        {"+1", false},
        {".5", false},
        {"-", false},
        {"[-]", false},
    };
    for (const Case& c : cases)
    {
        JsonValue value;
        EXPECT_EQ(Parse(value, c.text), c.parses) << c.text;
        JsonValue fromUnits;
        EXPECT_EQ(ParseUnits(fromUnits, Units(c.text)), c.parses) << c.text;
    }
    JsonValue object;
    ASSERT_TRUE(Parse(object, "{\"a\":1}   and more"));
    EXPECT_EQ(object.GetKind(), kJsonObject);
    JsonValue first;
    // A default string_view has a null data pointer as well as no length, unlike the "" case in
    // the table.
    EXPECT_TRUE(first.ParseUtf8(std::string_view()) == false);
}

TEST(JsonText, NumbersReadWithTheirKinds)
{
    struct Case
    {
        const char* text;
        JsonKind kind;
        int64 integer;
        uint64 unsignedInteger;
        double real;
    };
    // Integers take int64 when they fit, then uint64, and beyond either end they stop at the
    // limit. "01" is the value 0 followed by ignored text. Exponents are held between -307 and 308
    // before the value is formed: "1.5e400" reads as 1.5e308, and "2.2250738585072014e-308" comes
    // back ten times larger. Writing the same number as "0.22250738585072014e-307" avoids that.
    const Case cases[] = {
        {"-0", kJsonInt64, 0, 0, 0},
        {"01", kJsonInt64, 0, 0, 0},
        {"-9223372036854775808", kJsonInt64, INT64_MIN, 0, 0},
        {"-9223372036854775809", kJsonInt64, INT64_MIN, 0, 0},
        {"9223372036854775807", kJsonInt64, INT64_MAX, 0, 0},
        {"9223372036854775808", kJsonUInt64, 0, 9223372036854775808ull, 0},
        {"99999999999999999999", kJsonUInt64, 0, UINT64_MAX, 0},
        {"1.5e400", kJsonDouble, 0, 0, 1.5e308},
        {"1e-400", kJsonDouble, 0, 0, 1e-307},
        {"-2.5E+1", kJsonDouble, 0, 0, -25},
        {"0.1", kJsonDouble, 0, 0, 0.1},
        {"1e0", kJsonDouble, 0, 0, 1},
        // Read with correct rounding: long mantissas and fractions are not cut short.
        {"123456789012345678901234.5", kJsonDouble, 0, 0, 1.2345678901234568e23},
        {"0.30000000000000004", kJsonDouble, 0, 0, 0.30000000000000004},
        {"2.2250738585072014e-308", kJsonDouble, 0, 0, 2.2250738585072014e-307},
        {"0.22250738585072014e-307", kJsonDouble, 0, 0, 2.2250738585072014e-308},
        {"1.7976931348623157e308", kJsonDouble, 0, 0, 1.7976931348623157e308},
        {"0.99999999999999999999999", kJsonDouble, 0, 0, 1.0},
    };
    for (const Case& c : cases)
    {
        // The first round reads the text as UTF-8 and the second as UTF-16; both must give the
        // same kind and value.
        for (int form = 0; form < 2; ++form)
        {
            JsonValue value;
            ASSERT_TRUE(form == 0 ? Parse(value, c.text) : ParseUnits(value, Units(c.text))) << c.text;
            // The kind decides which expected field is compared; the other fields of the case are
            // just placeholders.
            ASSERT_EQ(value.GetKind(), c.kind) << c.text;
            if (c.kind == kJsonInt64)
                EXPECT_EQ(value.GetInt64(), c.integer) << c.text;
            else if (c.kind == kJsonUInt64)
                EXPECT_EQ(value.GetUInt64(), c.unsignedInteger) << c.text;
            else
                EXPECT_EQ(Bits(value.GetDouble()), Bits(c.real)) << c.text;
        }
    }
    // The exponent 308 is within the limit, so it is kept, and the mantissa of 10 then carries the
    // value to 1e309, past the largest double.
    JsonValue overflow;
    ASSERT_TRUE(Parse(overflow, "10e308"));
    EXPECT_TRUE(std::isinf(overflow.GetDouble()));
}

TEST(JsonText, DoublesSurviveAWriteAndRead)
{
    // Hand-picked edges: the smallest subnormal and normal doubles, the largest finite one, both
    // zeros, values around the switch to exponent notation, and 2^53 + 1, which a double cannot
    // hold exactly.
    std::vector<double> values = {0.1,
                                  1.0 / 3,
                                  -1.5,
                                  123456.789,
                                  1e16,
                                  1e15 + 0.5,
                                  1e-5,
                                  0.0001,
                                  1e21,
                                  5e-324,
                                  9e-308,
                                  2.2250738585072014e-308,
                                  1e-307,
                                  1e308,
                                  1.7976931348623157e308,
                                  100.0,
                                  9007199254740993.0,
                                  -0.0,
                                  0.0,
                                  4.35,
                                  841.8897637795277};
    // A fixed seed makes the same bit patterns come up on each run, so a failure can be repeated.
    uint64 state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i)
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        double value;
        std::memcpy(&value, &state, sizeof(value));
        // Infinities and NaNs are written as null and could not be read back as the same number.
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (double value : values)
    {
        JsonValue number;
        number.SetDouble(value);
        const std::string text = Write(number);
        JsonValue back;
        ASSERT_TRUE(Parse(back, text)) << text;
        // A whole number such as 100.0 is written as "100" and comes back as an integer kind, so
        // GetDouble must convert it without loss. Negative zero is written as "-0.0" because "-0"
        // would be read as the integer 0 and lose its sign.
        EXPECT_EQ(Bits(back.GetDouble()), Bits(value)) << text;
        EXPECT_EQ(Write(back), text);
        EXPECT_EQ(WriteThroughUtf16(number), text);
    }

    struct Shown
    {
        double value;
        const char* text;
    };
    // Plain notation is shown for 0.0001 and 1e15, exponent notation for 1e-5 and 1e16. 9e-308 is
    // written as "0.9e-307" because the reader holds exponents at -307 and would turn "9e-308"
    // into 9e-307.
    const Shown shown[] = {
        {0.1, "0.1"},         {100.0, "100"},     {1e16, "1e+16"},           {1e15, "1000000000000000"},
        {1e-5, "1e-05"},      {0.0001, "0.0001"}, {1.5e308, "1.5e+308"},     {-0.0, "-0.0"},
        {9e-308, "0.9e-307"}, {2.5, "2.5"},       {-1234.5678, "-1234.5678"}};
    for (const Shown& s : shown)
    {
        JsonValue number;
        number.SetDouble(s.value);
        EXPECT_EQ(Write(number), s.text);
    }
}

TEST(JsonText, NonFiniteDoublesAreWrittenAsNull)
{
    JsonValue array(kJsonArray);
    // Each index equals the number of elements so far, so each call appends one.
    array.GetOrAppendElement(0).SetDouble(INFINITY);
    array.GetOrAppendElement(1).SetDouble(-INFINITY);
    array.GetOrAppendElement(2).SetDouble(std::nan(""));
    EXPECT_EQ(Write(array), "[null,null,null]");
    EXPECT_EQ(WriteThroughUtf16(array), "[null,null,null]");
}

TEST(JsonText, StringEscapesDecode)
{
    struct Case
    {
        const char* literal;
        const char* bytes;
    };
    const Case cases[] = {
        {"\"\\u00e9\"", "\xC3\xA9"},
        {"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
        {"\"\\ud83d\"", "?"},
        {"\"\\uZZZZ\"", "\xEF\xBF\xBF"},
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\/\b\f\n\r\t"},
        // An unpaired high surrogate does not swallow the escape after it.
        {"\"\\ud800\\u0041\"", "?A"},
        {"\"\\ud800\\ud800\\udc00\"", "?\xF0\x90\x80\x80"},
    };
    for (const Case& c : cases)
    {
        JsonValue value;
        ASSERT_TRUE(Parse(value, c.literal)) << c.literal;
        EXPECT_EQ(value.GetString(), c.bytes) << c.literal;
        // Escaped strings always arrive in a block, short ones included.
        EXPECT_EQ(value.GetKindWord() & kJsonBlockString, kJsonBlockString) << c.literal;
        // The UTF-16 reader turns noncharacters into U+FFFD.
        const std::string fromUnitsBytes = std::string(c.bytes) == "\xEF\xBF\xBF" ? "\xEF\xBF\xBD" : c.bytes;
        JsonValue fromUnits;
        ASSERT_TRUE(ParseUnits(fromUnits, Units(c.literal))) << c.literal;
        EXPECT_EQ(fromUnits.GetString(), fromUnitsBytes);
    }
    // Without an escape a short string needs no block, even when it holds characters beyond ASCII.
    JsonValue plain;
    ASSERT_TRUE(Parse(plain, "\"caf\xC3\xA9\""));
    EXPECT_EQ(plain.GetString(), "caf\xC3\xA9");
    EXPECT_EQ(plain.GetKindWord() & kJsonBlockString, 0);
}

TEST(JsonText, MalformedStringsFail)
{
    // Three groups fail: strings that end too early, an unknown escape, and bytes that may not
    // stand in a string. The last group is raw control characters, tab included, and the bytes C0,
    // C1, F5 and FF, which cannot occur in UTF-8.
    const std::string literals[] = {
        "\"unterminated",
        "\"bad \\x escape\"",
        "\"ends in a backslash\\",
        "\"\\u12",
        std::string("\"raw \x01 control\""),
        std::string("\"tab\tinside\""),
        "\"\xC0\x80\"",
        "\"\xC1\xBF\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xFF\"",
    };
    for (const std::string& literal : literals)
    {
        JsonValue value;
        EXPECT_FALSE(Parse(value, literal)) << literal;
    }
    // Other bytes are not validated.
    JsonValue loose;
    // A stray continuation byte and a lead byte without its continuation are both accepted, so a
    // parsed string is not guaranteed to be valid UTF-8.
    EXPECT_TRUE(Parse(loose, "\"\x80\xE2\""));
}

// The allocator refuses each string block in turn (plain, escaped, inside an array): the
// parse fails, and once the value is gone nothing it allocated is left.
TEST(JsonText, AStringBlockThatCannotBeHadFailsTheParse)
{
    // Each of the three values is long enough to need a block of its own, and the keys and
    // containers take none of the counted allocations.
    const std::string text = "{\"plain\":\"" + std::string(40, 'p') + "\",\"escaped\":\"" + std::string(40, 'e') +
                             "\\n\",\"list\":[\"" + std::string(30, 'q') + "\"]}";
    // Converted up front, so that the refusals set up below hit the parse and not this conversion.
    const std::u16string units = Units(text);
    for (const bool throughUtf16 : {false, true})
    {
        // 0, 1 and 2 successes refuse the block of "plain", "escaped" and the list element in
        // turn, so each failure leaves a different amount of finished work to free.
        for (int64 successes = 0; successes < 3; ++successes)
        {
            // Counted before the value exists and compared after its scope has closed, so anything
            // the failed parse left behind shows as a difference.
            const int64 blocksBefore = HostAllocatorStats::LiveBlocks();
            {
                JsonValue value;
                HostAllocatorStats::FailAllocationsAfter(successes);
                const bool parsed = throughUtf16 ? ParseUnits(value, units) : Parse(value, text);
                // Refusals are switched off straight after the parse, before the checks run.
                HostAllocatorStats::FailAllocationsAfter(-1);
                EXPECT_FALSE(parsed) << "UTF-16: " << throughUtf16 << ", blocks had: " << successes;
            }
            EXPECT_EQ(HostAllocatorStats::LiveBlocks(), blocksBefore);
        }
        JsonValue value;
        // Three successes are just enough, which shows that the loop above covered each string
        // block the parse asks for.
        HostAllocatorStats::FailAllocationsAfter(3);
        const bool parsed = throughUtf16 ? ParseUnits(value, units) : Parse(value, text);
        HostAllocatorStats::FailAllocationsAfter(-1);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(value.FindMember("escaped").GetString(), std::string(40, 'e') + "\n");
        EXPECT_EQ(value.FindMember("list").GetElement(0).GetString(), std::string(30, 'q'));
    }
}

// Parts moved or copied out of a parsed tree, and the tree itself, live and die on their
// own, on whichever thread lets them go; a long array's entries grow past what a parse keeps
// together.
TEST(JsonText, PartsOfAParsedTreeOutliveItOnAnyThread)
{
    // Each element is an object with its index in "n" and again in a nested list, so a part can be
    // recognised after it has left the tree.
    std::string text = "[";
    for (int i = 0; i < 3000; ++i)
        text += (i ? ",{\"n\":" : "{\"n\":") + std::to_string(i) + ",\"list\":[" + std::to_string(i) + "]}";
    text += "]";
    JsonValue moved;
    JsonValue copied;
    JsonValue movedList;
    {
        JsonValue tree;
        ASSERT_TRUE(Parse(tree, text));
        ASSERT_EQ(tree.GetCount(), 3000u);
        JsonValue& first = tree.GetOrAppendElement(0);
        // Three ways out of the tree: a whole element is moved, another is copied, and from the
        // first element the nested list alone is moved. All three must stay valid once the tree is
        // gone.
        moved = std::move(tree.GetOrAppendElement(2999));
        copied = tree.GetElement(1500);
        movedList = std::move(first.GetOrAddMember("list"));
        // The tree's content moves into a local of the other thread and is destroyed there. The
        // join must come before the scope closes, because the lambda refers to the tree by
        // reference.
        std::thread([&tree] { JsonValue gone(std::move(tree)); }).join();
    }
    EXPECT_EQ(moved.FindMember("n").GetInt64(), 2999);
    EXPECT_EQ(copied.FindMember("list").GetElement(0).GetInt64(), 1500);
    // Growing a part after the tree has died shows that it can still allocate and does not lean on
    // the tree's memory.
    moved.GetOrAddMember("list").GetOrAppendElement(1).SetInt64(7);
    EXPECT_EQ(Write(moved), "{\"n\":2999,\"list\":[2999,7]}");
    // The list grows on a thread other than the one that parsed it; the join makes the change
    // complete before it is written out.
    std::thread([&movedList] { movedList.GetOrAppendElement(1).SetInt64(8); }).join();
    EXPECT_EQ(Write(movedList), "[0,8]");
}

TEST(JsonText, ObjectKeysAndRepeats)
{
    // Keys may not contain escapes at all, not even one that stands for a plain letter, and such a
    // key fails the whole parse in both encodings.
    JsonValue escapedKey;
    EXPECT_FALSE(Parse(escapedKey, "{\"a\\n\":1}"));
    JsonValue escapedKeyUnits;
    EXPECT_FALSE(ParseUnits(escapedKeyUnits, Units("{\"a\\u0041\":1}")));

    JsonValue repeated;
    // A repeated key does not add a second member; the later scalar overwrites the earlier one.
    ASSERT_TRUE(Parse(repeated, "{\"a\":1,\"a\":2}"));
    EXPECT_EQ(repeated.GetCount(), 1u);
    EXPECT_EQ(repeated.FindMember("a").GetInt64(), 2);

    // A repeated container is parsed into: what the second text does not reach stays.
    JsonValue merged;
    ASSERT_TRUE(Parse(merged, "{\"a\":[1,2,3],\"b\":{\"x\":1},\"a\":[4],\"b\":{\"y\":2}}"));
    EXPECT_EQ(Write(merged), "{\"a\":[4,2,3],\"b\":{\"x\":1,\"y\":2}}");

    // The same merging applies to the value a caller passes in: "[1]" replaces element 0 and
    // leaves the two old elements. Reusing a value does not start from empty unless the kind
    // changes, as with the string below.
    JsonValue target(kJsonArray);
    for (int i = 0; i < 3; ++i)
        target.GetOrAppendElement(static_cast<size_t>(i)).SetInt64(9);
    ASSERT_TRUE(Parse(target, "[1]"));
    EXPECT_EQ(Write(target), "[1,9,9]");
    ASSERT_TRUE(Parse(target, "\"now a string\""));
    EXPECT_EQ(target.GetKind(), kJsonString);

    // UTF-16 keys go through a 32-byte UTF-8 buffer: 32 bytes are cut to 31, more empty it.
    const std::string key32(32, 'k');
    JsonValue units;
    // The 32-byte key loses its last byte, the 33-byte key becomes empty, and the two-byte key
    // fits as it is. The three results differ, so three members remain.
    ASSERT_TRUE(ParseUnits(units, Units("{\"" + key32 + "\":1,\"" + key32 + "k\":2,\"\xC3\xA9\":3}")));
    ASSERT_EQ(units.GetCount(), 3u);
    EXPECT_EQ(units.GetMembers()[0].GetKey(), key32.substr(0, 31));
    EXPECT_EQ(units.GetMembers()[1].GetKey(), "");
    EXPECT_EQ(units.FindMember("\xC3\xA9").GetInt64(), 3);
}

TEST(JsonText, Utf16StringsConvertToUtf8)
{
    struct Case
    {
        std::u16string literal;
        const char* bytes;
        bool parses;
    };
    // A noncharacter is replaced by U+FFFD when it comes from an escape or when its string
    // contains one elsewhere; in a string without escapes it passes through unchanged. An unpaired
    // surrogate written directly fails the parse, unlike the escaped form, which reads as "?".
    const Case cases[] = {
        {u"\"\u00e9\\n\"", "\xC3\xA9\n", true},
        {u"\"\u00e9\"", "\xC3\xA9", true},
        {u"\"\U0001F600\"", "\xF0\x9F\x98\x80", true},
        {u"\"\\uFDD0\"", "\xEF\xBF\xBD", true},
        {u"\"\uFFFE\\t\"", "\xEF\xBF\xBD\t", true},
        {u"\"\uFFFE\"", "\xEF\xBF\xBE", true},
        {std::u16string(u"\"") + char16_t(0xD800) + u"x\"", "", false},
        {std::u16string(u"\"") + char16_t(0xDC00) + u"\"", "", false},
        {u"\"\u0001\"", "", false},
    };
    for (const Case& c : cases)
    {
        JsonValue value;
        ASSERT_EQ(ParseUnits(value, c.literal), c.parses);
        if (c.parses)
        {
            EXPECT_EQ(value.GetString(), c.bytes);
        }
    }
    // Each euro sign is one unit but three bytes, so the UTF-8 result is three times the unit
    // count: 100 units become 300 bytes.
    const std::u16string longText(100, u'\u20ac');
    JsonValue value;
    ASSERT_TRUE(ParseUnits(value, u"\"" + longText + u"\""));
    EXPECT_EQ(value.GetString().size(), 300u);
}

TEST(JsonText, WritesCompactText)
{
    JsonValue object(kJsonObject);
    JsonValue& array = object.GetOrAddMember("a");
    array.GetOrAppendElement(0).SetInt64(1);
    array.GetOrAppendElement(1).SetDouble(2.5);
    // The length -1 leaves it to SetString to find the end of the literal; text that may contain a
    // zero byte needs its real length, as in the cases below.
    array.GetOrAppendElement(2).SetString("x\n", -1);
    // A member that is added but never given a value is written as null.
    object.GetOrAddMember("b");
    EXPECT_EQ(Write(object), "{\"a\":[1,2.5,\"x\\n\"],\"b\":null}");
    EXPECT_EQ(WriteThroughUtf16(object), "{\"a\":[1,2.5,\"x\\n\"],\"b\":null}");

    struct Case
    {
        std::string bytes;
        const char* text;
    };
    // Quotes, backslashes and bytes below 0x20 are escaped, with the short form where JSON has one
    // and uppercase hex otherwise. The byte 7F, the slash and multi-byte characters pass through.
    // The explicit length 5 keeps the leading zero byte in the string.
    const Case cases[] = {
        {"\x1F", "\"\\u001F\""},
        {std::string("\0\x7F/\xC3\xA9", 5), "\"\\u0000\x7F/\xC3\xA9\""},
        {"\"\\\b\f\n\r\t", "\"\\\"\\\\\\b\\f\\n\\r\\t\""},
    };
    for (const Case& c : cases)
    {
        JsonValue text;
        text.SetString(c.bytes.data(), static_cast<int64>(c.bytes.size()));
        EXPECT_EQ(Write(text), c.text);
        EXPECT_EQ(WriteThroughUtf16(text), c.text);
    }

    // The two extremes check that no digit or sign is lost at the ends of the integer ranges; the
    // last element shows that keys are escaped like strings.
    JsonValue numbers(kJsonArray);
    numbers.GetOrAppendElement(0).SetInt64(INT64_MIN);
    numbers.GetOrAppendElement(1).SetUInt64(UINT64_MAX);
    numbers.GetOrAppendElement(2).SetBool(false);
    numbers.GetOrAppendElement(3).SetBool(true);
    numbers.GetOrAppendElement(4).GetOrAddMember("k\"ey");
    EXPECT_EQ(Write(numbers), "[-9223372036854775808,18446744073709551615,false,true,{\"k\\\"ey\":null}]");

    // These functions add to the existing text and put no separator between values, so -5, 5 and
    // 0.5 run together as "-550.5".
    std::string appended = "x";
    AppendJsonString(appended, "a\"b");
    AppendJsonInt64(appended, -5);
    AppendJsonUInt64(appended, 5);
    AppendJsonDouble(appended, 0.5);
    EXPECT_EQ(appended, "x\"a\\\"b\"-550.5");
}

TEST(JsonText, Utf16WriterSkipsTheRestOfARunAtAnInvalidByte)
{
    JsonValue text;
    // The FF byte ends the plain run it stands in: "ab" is kept, "cd" is lost with it, and output
    // resumes at the newline escape. The literal is split so that "cd" is not taken as part of the
    // hex escape.
    text.SetString("ab\xFF"
                   "cd\nef",
                   -1);
    EXPECT_EQ(WriteThroughUtf16(text), "\"ab\\nef\"");

    JsonValue wide;
    wide.SetString("\xC3\xA9\xF0\x9F\x98\x80", -1);
    UnicodeSavvyString out;
    wide.WriteUtf16(out);
    EXPECT_EQ(out.Units(), u"\"\u00e9\U0001F600\"");
}

// A byte-by-byte model of the escaping rules, simple enough to check by eye, against which the
// writer's output is compared.
std::string ReferenceEscaped(const std::string& bytes)
{
    std::string text = "\"";
    // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative and
    // fall under the control character test.
    for (unsigned char c : bytes)
    {
        const char* named = c == '"'    ? "\\\""
                            : c == '\\' ? "\\\\"
                            : c == '\b' ? "\\b"
                            : c == '\f' ? "\\f"
                            : c == '\n' ? "\\n"
                            : c == '\r' ? "\\r"
                            : c == '\t' ? "\\t"
                                        : nullptr;
        char code[8];
        if (named)
            text += named;
        else if (c < 0x20)
        {
            std::snprintf(code, sizeof(code), "\\u%04X", c);
            text += code;
        }
        else
            text += static_cast<char>(c);
    }
    return text + "\"";
}

// Long stretches without escapes, escapes at the edges of chunks and blocks, and borrowed,
// inline and block strings all give the plain escaped text.
TEST(JsonText, LongStringsAreEscapedExactly)
{
    std::vector<std::string> texts;
    // The lengths sit just below, at and just above powers of two, so the first escape falls on
    // either side of such a boundary.
    for (size_t stretch : {15, 16, 17, 127, 128, 129, 4095, 4096, 4097, 16383, 16384, 40000})
    {
        std::string text(stretch, 'a');
        text += "\"\x01";
        // The second run has a different length, so the closing escapes land at another offset:
        // with a stretch of 16 they follow 16 + 2 + 11 = 29 bytes.
        text += std::string(stretch / 2 + 3, 'b');
        text += "\n\\";
        texts.push_back(text);
        texts.push_back(std::string(stretch, 'c') + "\x1F");
    }
    for (const std::string& text : texts)
    {
        JsonValue owned;
        owned.SetString(text.data(), static_cast<int64>(text.size()));
        // This value refers to the bytes of text, which stays alive in the vector for as long as
        // the value is used.
        JsonValue borrowed;
        borrowed.SetStringRefView(text);
        EXPECT_EQ(Write(owned), ReferenceEscaped(text)) << text.size();
        EXPECT_EQ(Write(borrowed), ReferenceEscaped(text)) << text.size();
    }
    const std::string shortText = "tab\there";
    JsonValue borrowed;
    borrowed.SetStringRefView(shortText);
    EXPECT_EQ(Write(borrowed), "\"tab\\there\"");
}

// Strings with escapes at every offset round a 16-byte chunk read back unchanged.
TEST(JsonText, StringsSurviveAWriteAndRead)
{
    // The two-byte character is a single entry, so the random strings are always valid UTF-8 and
    // can be converted for the UTF-16 reader.
    const char* const alphabet[] = {"a", "b", "\"", "\\", "\n", "\x01", "\x1F", "/", "\x7F", "\xC3\xA9", " "};
    const size_t alphabetSize = sizeof(alphabet) / sizeof(alphabet[0]);
    uint64 state = 12345;
    for (int round = 0; round < 2000; ++round)
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The upper bits are used because the low bits of this kind of generator repeat after
        // short periods. Lengths run from 0 to 89, so empty strings occur too.
        const size_t length = (state >> 33) % 90;
        std::string bytes;
        for (size_t i = 0; i < length; ++i)
        {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // Mostly plain text, so that escapes fall at varied offsets.
            const uint64 pick = (state >> 40) % 40;
            // Picks 0 to 10 of 40 choose from the alphabet; the rest become letters from c to v.
            if (pick < alphabetSize)
                bytes += alphabet[pick];
            else
                bytes += static_cast<char>('c' + pick % 20);
        }
        JsonValue value;
        value.SetString(bytes.data(), static_cast<int64>(bytes.size()));
        const std::string text = Write(value);
        EXPECT_EQ(text, ReferenceEscaped(bytes));
        JsonValue back;
        ASSERT_TRUE(Parse(back, text)) << text;
        EXPECT_EQ(back.GetString(), bytes);
        JsonValue backFromUnits;
        ASSERT_TRUE(ParseUnits(backFromUnits, Units(text))) << text;
        EXPECT_EQ(backFromUnits.GetString(), bytes);
    }
}

TEST(JsonText, DeepNestingFailsTheParseAtTheLimit)
{
    struct Case
    {
        size_t depth;
        bool parses;
    };
    // The limit itself is still accepted and one level more is refused. The 200000 case shows that
    // far deeper text also gives a plain failure and does not exhaust the stack.
    const Case cases[] = {{kJsonMaxDepth, true}, {kJsonMaxDepth + 1, false}, {200000, false}};
    for (const Case& c : cases)
    {
        const std::string arrays = std::string(c.depth, '[') + std::string(c.depth, ']');
        std::string objects;
        for (size_t i = 0; i < c.depth; ++i)
            objects += "{\"k\":";
        // The innermost 1 is not a container and does not count towards the depth.
        objects += "1" + std::string(c.depth, '}');
        for (const std::string& text : {arrays, objects})
        {
            JsonValue value;
            EXPECT_EQ(Parse(value, text), c.parses) << c.depth;
            JsonValue fromUnits;
            EXPECT_EQ(ParseUnits(fromUnits, Units(text)), c.parses) << c.depth;
            if (c.parses)
            {
                JsonValue again;
                ASSERT_TRUE(Parse(again, Write(value)));
                EXPECT_EQ(Write(again), text);
            }
        }
    }
}

// Reads sample documents from a directory fixed at build time. A file that cannot be opened gives
// an empty string, so callers can skip and need not fail where the samples are not installed.
class GoogleApiSamples : public ::testing::Test
{
protected:
    std::string Read(const char* name)
    {
        const std::string path = std::string(VELTRO_SAMPLES_DIR) + "/google-api/" + name;
        // Binary mode keeps line endings as they are on disk, so the parser sees the exact bytes.
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return std::string();
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(GoogleApiSamples, ParseWriteAndParseAgainAreStable)
{
    struct Sample
    {
        const char* name;
        bool hasLongKeys;
    };
    const Sample samples[] = {{"docs-document-poem.json", false},
                              {"sheets-spreadsheet-with-formula.json", false},
                              {"docs.v1.json", true},
                              {"sheets.v4.json", true}};
    size_t found = 0;
    for (const Sample& sample : samples)
    {
        const std::string source = Read(sample.name);
        // A missing sample is passed over and the others are still checked; the test is reported
        // as skipped when none was found.
        if (source.empty())
            continue;
        ++found;
        JsonValue first;
        ASSERT_TRUE(Parse(first, source)) << sample.name;
        const std::string firstText = Write(first);
        JsonValue second;
        ASSERT_TRUE(Parse(second, firstText)) << sample.name;
        const std::string secondText = Write(second);
        JsonValue third;
        ASSERT_TRUE(Parse(third, secondText)) << sample.name;
        // Keys cut to 31 bytes can coincide; the second reading merges them, after which
        // the text no longer changes.
        EXPECT_EQ(Write(third), secondText) << sample.name;
        // With long keys the first text may still change on the second reading, and the UTF-16
        // reader shortens such keys by its own rule, so these comparisons hold for short keys
        // alone.
        if (!sample.hasLongKeys)
        {
            EXPECT_EQ(secondText, firstText) << sample.name;
            JsonValue fromUnits;
            ASSERT_TRUE(ParseUnits(fromUnits, Units(source))) << sample.name;
            EXPECT_EQ(WriteThroughUtf16(fromUnits), firstText) << sample.name;
        }
    }
    if (found == 0)
        GTEST_SKIP() << "no samples in " << VELTRO_SAMPLES_DIR;
}

TEST_F(GoogleApiSamples, KnownMembersReadBack)
{
    const std::string poemText = Read("docs-document-poem.json");
    const std::string sheetText = Read("sheets-spreadsheet-with-formula.json");
    const std::string docsText = Read("docs.v1.json");
    const std::string sheetsText = Read("sheets.v4.json");
    // Unlike the test above, one missing sample is enough to skip this whole test.
    if (poemText.empty() || sheetText.empty() || docsText.empty() || sheetsText.empty())
        GTEST_SKIP() << "samples missing in " << VELTRO_SAMPLES_DIR;

    JsonValue poem;
    ASSERT_TRUE(Parse(poem, poemText));
    EXPECT_EQ(poem.FindMember("title").GetString(), "Poem");
    EXPECT_EQ(poem.FindMember("documentId").GetString(), "1BM_DE77JGmhxa4XrXXaDYuAjQGVjf3MCupETAgbUCQg");
    // This refers to a value inside poem, so poem must stay alive and unchanged while it is used.
    const JsonValue& height = poem.FindMember("documentStyle").FindMember("pageSize").FindMember("height");
    // The bits are compared because the fraction must be read with exact rounding; a close value
    // is not enough.
    EXPECT_EQ(Bits(height.FindMember("magnitude").GetDouble()), Bits(841.8897637795277));
    EXPECT_EQ(height.FindMember("unit").GetString(), "PT");

    JsonValue sheet;
    ASSERT_TRUE(Parse(sheet, sheetText));
    const JsonValue& rows =
        sheet.FindMember("sheets").GetElement(0).FindMember("data").GetElement(0).FindMember("rowData");
    ASSERT_EQ(rows.GetCount(), 2u);
    // Row 1 holds the two summands and, in cell 2, the formula; its formatted result is stored as
    // the string "3", not as a number.
    const JsonValue& cells = rows.GetElement(1).FindMember("values");
    EXPECT_EQ(cells.GetElement(0).FindMember("userEnteredValue").FindMember("numberValue").GetInt64(), 1);
    EXPECT_EQ(cells.GetElement(2).FindMember("userEnteredValue").FindMember("formulaValue").GetString(),
              "=SUM(A2,B2)");
    EXPECT_EQ(cells.GetElement(2).FindMember("formattedValue").GetString(), "3");

    JsonValue docs;
    ASSERT_TRUE(Parse(docs, docsText));
    EXPECT_EQ(docs.FindMember("name").GetString(), "docs");
    EXPECT_EQ(docs.FindMember("version").GetString(), "v1");
    EXPECT_EQ(docs.FindMember("revision").GetString(), "20230124");
    // Long schema names are stored cut but each still gets its own member.
    EXPECT_EQ(docs.FindMember("schemas").GetCount(), 151u);
    EXPECT_EQ(docs.FindMember("schemas").FindMember("Paragraph").FindMember("type").GetString(), "object");

    JsonValue sheets;
    ASSERT_TRUE(Parse(sheets, sheetsText));
    EXPECT_EQ(sheets.FindMember("name").GetString(), "sheets");
    EXPECT_EQ(sheets.FindMember("version").GetString(), "v4");
    // As with the other schema set, an exact count would reveal shortened names that had merged
    // into one member.
    EXPECT_EQ(sheets.FindMember("schemas").GetCount(), 249u);
}
} // namespace
