/*
 * Captures what LogDebug writes and compares whole lines. Each case in the tables is a lambda run
 * under its own DebugCapture, so one case's output cannot reach the next. A line is the 14-byte
 * prefix plus the formatted text, cut at 4079 bytes. The last test also bounds the largest single
 * allocation, so a huge width or precision must not be expanded in memory before the cut.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "LargestAllocation.h"
#include "model/LogDebug.h"
#include "support/DebugCapture.h"

namespace
{
TEST(LogDebug, WritesOneLineBehindTheProductPrefix)
{
    struct Case
    {
        const char* name;
        void (*write)();
        std::string expected;
    };
    const Case cases[] = {
        {"plain", [] { LogDebug("The core plug-in was unable to load."); },
         "Veltro 4.0.1: The core plug-in was unable to load."},
        {"UTF-16 path",
         [] { LogDebug("Couldn't find Ostrel (%S).", u"/plug-ins/Veltro Resources/\u00f6strel"); },
         "Veltro 4.0.1: Couldn't find Ostrel (/plug-ins/Veltro Resources/\xC3\xB6strel)."},
        {"printf conversions",
         []
         {
             // %5.2f pads 2.50 to five characters, hence two spaces after -3; %.3s keeps abc of
             // abcdef, and a null pointer for %S prints as (null).
             LogDebug("%d %5.2f %s %llu %x %c %% %.3s %S", -3, 2.5, "text", 12345678901234ULL, 255u, 'z',
                      "abcdef", static_cast<const char16_t*>(nullptr));
         },
         "Veltro 4.0.1: -3  2.50 text 12345678901234 ff z % abc (null)"},
    };
    for (const Case& c : cases)
    {
        DebugCapture output;
        c.write();
        ASSERT_EQ(output.Lines().size(), 1u) << c.name;
        EXPECT_EQ(output.Lines()[0], c.expected) << c.name;
    }
}

TEST(LogDebug, CutsAnOverlongMessageTo4079BytesWithThePrefix)
{
    DebugCapture output;
    const std::string longText(10000, 'x');
    LogDebug("%s and more", longText.c_str());
    const std::string line = output.All();
    ASSERT_EQ(line.size(), 4079u);
    EXPECT_EQ(line.compare(0, 14, "Veltro 4.0.1: "), 0);
    EXPECT_EQ(line.find_first_not_of('x', 14), std::string::npos);

    DebugCapture wide;
    const std::u16string longWide(5000, u'\u00e9');
    LogDebug("%S", longWide.c_str());
    // The limit counts bytes, not characters: each character here takes two bytes in UTF-8, so the
    // 4065 bytes after the prefix hold 2032 of them and half of another.
    EXPECT_EQ(wide.All().size(), 4079u);
}
// A function, because lambdas stored as plain function pointers cannot capture a local string; the
// static keeps the returned pointer valid.
const char16_t* LongUTF16()
{
    static const std::u16string text(100000, u'a');
    return text.c_str();
}

TEST(LogDebug, FormatsIntoTheLineWithoutBuildingWhatIsCutAndNeverThrows)
{
    // Builds the 200,000-byte static text before anything is measured, or its own allocation would
    // exceed the 64 KiB bound.
    LongUTF16();
    const std::string prefix = "Veltro 4.0.1: ";
    const size_t room = 4079 - prefix.size();
    struct Case
    {
        const char* name;
        void (*write)();
        std::string expected; // after the prefix
    };
    // With 4065 bytes of room, %0999999999d of -5 gives the sign and 4064 zeros, and the 5 falls
    // behind the cut. INT_MIN has no positive int counterpart, so a left-justified width cannot be
    // had by negating it as an int.
    const Case cases[] = {
        {"a width far beyond the line", [] { LogDebug("%*d", 300000000, 5); }, std::string(room, ' ')},
        {"a width in the format", [] { LogDebug("%0999999999d", -5); }, "-" + std::string(room - 1, '0')},
        {"a left-justified width", [] { LogDebug("%-*d|", 300000000, 5); }, "5" + std::string(room - 1, ' ')},
        {"a negative width from the arguments justifies left", [] { LogDebug("%*d|", -3, 5); }, "5  |"},
        {"the most negative width", [] { LogDebug("%*d|", INT_MIN, 5); }, "5" + std::string(room - 1, ' ')},
        {"a precision far beyond the line", [] { LogDebug("%.*f", 300000000, 1.0); },
         "1." + std::string(room - 2, '0')},
        {"a negative precision is no precision", [] { LogDebug("%.*s|%.*f", -1, "text", -2, 0.5); },
         "text|0.500000"},
        {"a long UTF-16 text", [] { LogDebug("%S", LongUTF16()); }, std::string(room, 'a')},
        {"a long UTF-16 text with a precision", [] { LogDebug("%.2S|", LongUTF16()); },
         "aa|"},
    };
    for (const Case& c : cases)
    {
        DebugCapture output;
        ResetLargestAllocation();
        c.write();
        EXPECT_LE(LargestAllocation(), 64u << 10) << c.name;
        ASSERT_EQ(output.Lines().size(), 1u) << c.name;
        EXPECT_EQ(output.Lines()[0], prefix + c.expected) << c.name;
    }

    // What cannot be formatted (a character no locale has; no memory) is not written at all.
    DebugCapture dropped;
    LogDebug("before %lc after", 0x110000);
    {
        const std::u16string longWide(3000, u'\u00e9');
        // The text exists before the limit applies, so building it cannot fail; in UTF-8 it would
        // take 6000 bytes.
        FailLargerAllocations limit(5000);
        EXPECT_NO_THROW(LogDebug("%S", longWide.c_str()));
    }
    EXPECT_EQ(dropped.All(), "");
}
} // namespace
