/*
 * Checks how a stamp such as R1#fp=t2:abc is split and when two stamps count as equivalent. The
 * text before the last marker is the base, followed by a tab name and lower-case hex digits; a
 * stamp that breaks this form stays whole as its own base. Equivalence rests on that split:
 * between two sheet1 or two docx1 stamps the hex digits decide, and in the other cases here the
 * bases do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote/LinkStamps.h"

TEST(LinkStamps, SplitsOnlyWellFormedFingerprints)
{
    struct Case
    {
        std::string stamp, base, tab, hex;
    };
    // With two markers the last one counts, so a#fp=x:1#fp=t2:ff has the base a#fp=x:1. The digit
    // count depends on the tab: t2 takes three digits, while sheet1 with four and docx1 with
    // seventeen are refused. A refused stamp comes back unchanged in base, with tab and hex empty.
    const std::vector<Case> cases = {
        {"R1#fp=sheet1:00ff00ff00ff00ff", "R1", "sheet1", "00ff00ff00ff00ff"},
        {"R1#fp=t2:abc", "R1", "t2", "abc"},
        {"a#fp=x:1#fp=t2:ff", "a#fp=x:1", "t2", "ff"},
        {"R#fp=a_b-9:0", "R", "a_b-9", "0"},
        {"R1#fp=sheet1:00ff", "R1#fp=sheet1:00ff", "", ""},
        {"R1#fp=docx1:00ff00ff00ff00ff0", "R1#fp=docx1:00ff00ff00ff00ff0", "", ""},
        {"R1#fp=T2:abc", "R1#fp=T2:abc", "", ""},
        {"R1#fp=2t:abc", "R1#fp=2t:abc", "", ""},
        {"R1#fp=t2:ABC", "R1#fp=t2:ABC", "", ""},
        {"R1#fp=:abc", "R1#fp=:abc", "", ""},
        {"R1#fp=t2:", "R1#fp=t2:", "", ""},
        {"R1#fp=t2", "R1#fp=t2", "", ""},
        {"R1#fp=", "R1#fp=", "", ""},
        {"R1#fp=t.2:ab", "R1#fp=t.2:ab", "", ""},
        {"R1#fp=t2:ab:cd", "R1#fp=t2:ab:cd", "", ""},
        {"#fp=t2:abc", "#fp=t2:abc", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        const FingerprintParts parts = SplitFingerprint(c.stamp);
        EXPECT_EQ(parts.base, c.base) << c.stamp;
        EXPECT_EQ(parts.tab, c.tab) << c.stamp;
        EXPECT_EQ(parts.hex, c.hex) << c.stamp;
    }
}

TEST(LinkStamps, EquivalenceByFingerprintForFirstPartsAndByBaseOtherwise)
{
    struct Case
    {
        std::string a, b;
        bool equivalent;
    };
    // Equal sheet1 digits match across R1 and R2, and different ones fail even on the same base. A
    // sheet1 stamp against a docx1 stamp, or against a plain R1, falls back to the bases. A
    // malformed ending belongs to the base, so R1#fp=sheet1:00ff is not equivalent to R1.
    const std::vector<Case> cases = {
        {"R1#fp=sheet1:00ff00ff00ff00ff", "R2#fp=sheet1:00ff00ff00ff00ff", true},
        {"R1#fp=sheet1:00ff00ff00ff00ff", "R1#fp=sheet1:11ff00ff00ff00ff", false},
        {"R1#fp=docx1:00ff00ff00ff00ff", "R9#fp=docx1:00ff00ff00ff00ff", true},
        {"R1#fp=t2:abc", "R1#fp=t2:def", true},
        {"R1#fp=t2:abc", "R2#fp=t2:abc", false},
        {"R1#fp=t2:abc", "R1", true},
        {"R1#fp=sheet1:00ff00ff00ff00ff", "R1", true},
        {"R1#fp=sheet1:00ff00ff00ff00ff", "R1#fp=docx1:00ff00ff00ff00ff", true},
        {"R1#fp=sheet1:00ff", "R1#fp=sheet1:00ff", true},
        {"R1#fp=sheet1:00ff", "R1", false},
        {"R1#fp=sheet1:00ff", "R2#fp=sheet1:00ff", false},
        {"", "", true},
        {"", "R1", false},
        {"R1", "r1", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AreLinkStampsEquivalentUTF8(c.a, c.b), c.equivalent) << c.a << " / " << c.b;
        // The result must not depend on the order of the arguments, and the wide-string version
        // must agree with the UTF-8 one.
        EXPECT_EQ(AreLinkStampsEquivalentUTF8(c.b, c.a), c.equivalent) << c.b << " / " << c.a;
        EXPECT_EQ(AreLinkStampsEquivalent(WideString(c.a.c_str()), WideString(c.b.c_str())), c.equivalent)
            << c.a << " / " << c.b;
    }
}
