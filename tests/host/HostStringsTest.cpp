/*
 * Checks string handling at three levels: filling in placeholders and formatting numbers, decoding
 * UTF-8 into UTF-16 units, and translating keys through locale tables. Only the translation test
 * needs the host fixture; the others work on strings alone.
 */
#include <gtest/gtest.h>

#include "LocaleSetting.h"
#include "PMString.h"
#include "WideString.h"
#include "StringUtils.h"
#include "resources/StringTables.h"
#include "support/HostFixture.h"

using namespace HostTest;

namespace
{
using HostStringTables = HostFixture;

TEST(HostStrings, ParametersAndNumbers)
{
    // Covers a used argument, one that itself looks like a placeholder, one not supplied, and
    // carets that must survive unchanged.
    PMString text("^1-^2-^3-^8-^-^");
    StringUtils::ReplaceStringParameters(&text, PMString("a"), PMString("^3"));
    EXPECT_EQ(text.GetUTF8String(), "a-^3--^8-^-^");
    StringUtils::ReplaceStringParameters(nullptr);

    struct Case
    {
        double value;
        int32 decimals;
        bool16 dropZeros;
        bool16 dropPoint;
        const char* expected;
    };
    // The two flags act separately: dropping zeros turns 72.0000000 into "72.", and dropping the
    // point as well gives "72".
    const Case cases[] = {{72.0, 7, 1, 1, "72"},
                          {72.5, 7, 1, 1, "72.5"},
                          {72.0, 7, 1, 0, "72."},
                          {1.25, 1, 0, 0, "1.3"},
                          {-0.0001, 2, 1, 1, "0"},
                          {3.0, 0, 0, 0, "3"},
                          {0.1234567891, 7, 0, 0, "0.1234568"}};
    for (const Case& c : cases)
    {
        PMString number("=");
        number.AppendNumber(c.value, c.decimals, c.dropZeros, c.dropPoint);
        EXPECT_EQ(number.GetUTF8String(), std::string("=") + c.expected) << c.value;
    }
    PMString whole;
    whole.AppendNumber(int32(-42));
    whole.AppendNumber(int64(1) << 40);
    EXPECT_EQ(whole.GetUTF8String(), "-421099511627776");
}

// ASCII runs take a short way; what follows or lies between them must decode as before.
TEST(HostStrings, UTF8ToUnitsWithASCIIBesideOtherSequences)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        std::u16string units;
    };
    // Some literals are split, as in "\xAC" "5", because a hex escape would otherwise take the
    // following digit or letter as part of itself. In the cut sequence each of the two leftover
    // bytes becomes its own U+FFFD. The NUL case gives its length explicitly, since a plain
    // literal would end at the NUL.
    const Case cases[] = {
        {"empty", "", u""},
        {"ASCII only", "Plain text 123", u"Plain text 123"},
        {"two and three bytes between ASCII", "caf\xC3\xA9 \xE2\x82\xAC" "5", u"caf\u00E9 \u20AC5"},
        {"four bytes: a surrogate pair", "a\xF0\x9F\x98\x80" "b", u"a\U0001F600b"},
        {"a stray continuation byte", "a\x80" "b", u"a\uFFFDb"},
        {"a sequence cut at the end", "ab\xE2\x82", std::u16string(u"ab") + u"\uFFFD\uFFFD"},
        {"a NUL byte is a unit", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases)
    {
        WideString text;
        text.SetUTF8(c.utf8.data(), c.utf8.size());
        EXPECT_EQ(text.Units(), c.units) << c.name;
    }
}

TEST_F(HostStringTables, AMissingKeyTranslatesToItself)
{
    // Both tables hold the same key, so the result shows which locale was consulted.
    Host::StringTables::AddTable(kTestPluginID, "en_US", {{u"7E00kHello", u"Hello"}});
    Host::StringTables::AddTable(kTestPluginID, "de_DE", {{u"7E00kHello", u"Hallo"}});
    PMString found("7E00kHello");
    EXPECT_TRUE(found.Translate());
    EXPECT_EQ(found.GetUTF8String(), "Hello");
    PMString missing("7E00kMissing");
    EXPECT_FALSE(missing.Translate());
    EXPECT_EQ(missing.GetUTF8String(), "7E00kMissing");

    // This locale selects the de_DE table, and the key is translated while the string is being
    // constructed.
    WLocaleSetting::SetLocale(PMLocaleId(PMLocaleId::kRomanFeatureSet, 0x0407));
    EXPECT_EQ(PMString("7E00kHello", PMString::kTranslateDuringCall).GetUTF8String(), "Hallo");
    // The locale is set through a static call, so it must be put back or later tests would run in
    // German.
    WLocaleSetting::SetLocale(PMLocaleId());
    PMString key("7E00kHello", PMString::kTranslateDuringCall);
    EXPECT_EQ(key.GetUTF8String(), "Hello");
    // Once translated, the text is no longer a key and must not be looked up again.
    EXPECT_FALSE(key.GetTranslatable());
    // Tables are also registered through static calls and would otherwise outlast this test.
    Host::StringTables::RemoveTables(kTestPluginID);
}
} // namespace
