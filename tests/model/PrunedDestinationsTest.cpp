/*
 * Feeds lists of destinations, hyperlinks and further UIDs to DestinationsToPrune and compares the
 * UIDs it returns as one text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workflows/PrunedDestinations.h"

namespace
{
// The separator goes before each UID but the first, so an empty list gives an empty text. The
// order of the UIDs counts in the comparison.
std::string Names(const std::vector<UID>& uids)
{
    std::string out;
    for (const UID uid : uids)
        out += (out.empty() ? "" : " ") + std::to_string(uid.Get());
    return out;
}

TEST(PrunedDestinations, OnlyWhatThisStorysHyperlinksOrTheSecondListNeedStays)
{
    struct Case
    {
        const char* what;
        std::vector<DestinationFacts> destinations;
        std::vector<HyperlinkFacts> hyperlinks;
        std::vector<UID> secondList;
        const char* pruned;
    };
    // Fields left out take their defaults, so {UID(4)} is a plain destination that is not pruned.
    // A hyperlink keeps its destination when both of its flags are true: the first stands for the
    // same database, the second for this story. In the third row both destinations are candidates;
    // {UID(1), true, true} saves 1, {UID(2), true, false} does not save 2, and the result is "2".
    const Case cases[] = {
        {"candidates: flagged, of a kind, anchoring another story's text; a plain one is no candidate",
         {{UID(1), true}, {UID(2), false, 2}, {UID(3), false, 0, true}, {UID(4)}},
         {},
         {},
         "1 2 3"},
        {"an anchor in this story's text stays, flagged or not, whatever its kind",
         {{UID(1), true, 2, false, true}, {UID(2), false, 2, false, true}, {UID(3), false, 2}},
         {},
         {},
         "3"},
        {"a hyperlink of this story keeps its destination; one of another story does not",
         {{UID(1), false, 2}, {UID(2), false, 2}},
         {{UID(1), true, true}, {UID(2), true, false}},
         {},
         "2"},
        {"a destination of the same UID in another database is no reason to keep this one",
         {{UID(1), false, 2}},
         {{UID(1), false, true}},
         {},
         "1"},
        {"the second list keeps what it names", {{UID(1), false, 2}, {UID(2), true}}, {}, {UID(2)}, "1"},
        {"nothing to prune", {{UID(1)}}, {{UID(1), true, true}}, {UID(9)}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(DestinationsToPrune(c.destinations, c.hyperlinks, c.secondList)), c.pruned) << c.what;
}
} // namespace
