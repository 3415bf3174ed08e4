/*
 * Pastes many spellings of a plug-in id into a small JSON resource text, parses each one and
 * checks whether it is accepted and which number comes out.
 */
#include <gtest/gtest.h>

#include "HostIDs.h"
#include "resources/ResourceFile.h"

namespace
{
TEST(ResourceFile, IDsAreDecimalOrHexadecimalNumbersOrHostSymbols)
{
    struct Case
    {
        // Raw JSON, quotes included, because it is pasted unescaped into the text. That lets one
        // column cover both a bare number, 12, and a string, "12".
        const char* id;
        bool readable;
        // Compared only when the row is readable, so the 0 in the refused rows is a filler and not
        // an expected result.
        uint32 number;
    };
    // The upper limit is tested from both sides: 0xFFFFFFFF is the largest uint32 and is read,
    // while 0x100000000 is one more and must be refused instead of wrapping round to 0.
    const Case cases[] = {
        {"12", true, 12},
        {"\"12\"", true, 12},
        {"\"012\"", true, 12}, // decimal, not octal
        {"\"0x1A\"", true, 0x1A},
        {"\"0X1a\"", true, 0x1A},
        {"\"0xFFFFFFFF\"", true, 0xFFFFFFFF},
        {"\"kHostPluginID\"", true, kHostPluginID.Get()},
        {"\"0x100000000\"", false, 0},
        {"\"0x\"", false, 0},
        {"\"0x-1\"", false, 0},
        {"\"-1\"", false, 0},
        {"\" 1\"", false, 0},
        {"\"1e3\"", false, 0},
        {"\"IID_ISUBJECT\"", false, 0}, // a symbol of another kind
    };
    for (const Case& c : cases)
    {
        const std::string text =
            std::string(R"({"plugin": {"id": )") + c.id + R"(, "name": "P", "version": "1"}})";
        // Made anew for each row, so an id parsed for an earlier row cannot pass for this one's.
        Host::PlugInResources resources;
        std::string problem;
        EXPECT_EQ(Host::ParseResources(text, resources, problem), c.readable) << c.id << ": " << problem;
        if (c.readable)
        {
            EXPECT_EQ(resources.id.Get(), c.number) << c.id;
        }
    }
}
} // namespace
