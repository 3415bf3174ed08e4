/*
 * Checks the text that debug printing puts out and which addresses are handed to the shell. The
 * capture and recorder objects stand in for the real output and shell while they live, so a case
 * is judged by what was opened and what was logged as well as by the returned value.
 */
#include "foundation/DebugPrint.h"
#include "foundation/OpenWithShell.h"

#include <string>

#include <gtest/gtest.h>

#include "support/DebugCapture.h"
#include "support/ShellRecorder.h"

namespace
{
TEST(DebugPrint, FormatsWithoutPrefixOrLineEnd)
{
    DebugCapture capture;
    DebugPrint("%s=%d", "answer", 42);
    EXPECT_EQ(capture.All(), "answer=42");
}

TEST(DebugPrint, CutsLongMessagesTo4079Characters)
{
    DebugCapture capture;
    const std::string longText(5000, 'x');
    DebugPrint("%s", longText.c_str());
    EXPECT_EQ(capture.All(), std::string(4079, 'x'));
}

TEST(OpenWithShell, OpensOnlyWebAndMailAddresses)
{
    struct Case
    {
        const char* text;
        bool opened;
    };
    // The scheme is compared without regard to case. Paths, other schemes and text that looks like
    // an option are refused, and so is a web address with a line feed in it.
    const Case cases[] = {
        {"https://docs.example.test/document/d/abc/edit", true},
        {"HTTP://example.test/", true},
        {"mailto:support@example.test?subject=Hi", true},
        {"/home/user/report.pdf", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"https://example.test/\nforged", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        // New for each case, so that nothing logged or opened by the case before is counted.
        DebugCapture capture;
        ShellRecorder recorder;
        EXPECT_EQ(OpenWithShell(c.text), c.opened) << c.text;
        const auto opened = recorder.Opened();
        if (c.opened)
        {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], c.text);
        }
        else
        {
            EXPECT_TRUE(opened.empty()) << c.text;
            // The empty text is refused too, but no message is expected for it.
            if (*c.text)
            {
                EXPECT_NE(capture.All().find("not opened"), std::string::npos) << c.text;
                // The first line feed has to be the last character. The address with a line feed
                // inside would otherwise put a second, made-up line into the log.
                EXPECT_EQ(capture.All().find('\n'), capture.All().size() - 1) << "one line only";
            }
        }
    }
    EXPECT_FALSE(OpenWithShell(nullptr));
}

TEST(OpenWithShell, AServicesAddressIsOpenedOnlyWhenItIsHttps)
{
    struct Case
    {
        const char* text;
        bool opened;
    };
    const Case cases[] = {
        {"HTTPS://docs.example.test/d/abc/edit", true},
        {"https://", false},
        {"http://docs.example.test/", false},
        {"mailto:support@example.test", false},
        {"https://example.test/\nforged", false},
    };
    for (const auto& c : cases)
    {
        DebugCapture capture;
        ShellRecorder recorder;
        EXPECT_EQ(OpenHttpsWithShell(c.text), c.opened) << c.text;
        EXPECT_EQ(recorder.Opened().size(), c.opened ? 1u : 0u) << c.text;
    }
    EXPECT_FALSE(OpenHttpsWithShell(nullptr));
}
} // namespace
