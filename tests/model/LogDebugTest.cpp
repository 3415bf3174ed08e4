#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(wide.All().size(), 4079u);
}
} // namespace
