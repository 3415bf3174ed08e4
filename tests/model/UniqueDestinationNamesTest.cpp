/*
 * Runs MakeNamesUnique on an in-memory table of destinations and compares the resulting names,
 * joined into one string. The table answers the questions about count, kind, name and base text,
 * and a name changes through Rename alone, so the joined string shows which renames went through.
 * Refused names and a missing command are set on the table before the run. A refused rename also
 * sets the global error code, which the tests expect to be back at kSuccess afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorUtils.h"
#include "ModelFixture.h"
#include "workflows/UniqueDestinationNames.h"

namespace
{
// The kind flag comes last with a default, so a case written as {"A", "A"} is a uniqued
// destination and {"A", "A", false} is of another kind.
struct Destination
{
    std::string name; // "!" raises
    std::string base;
    bool uniqued = true;
};

// Destinations in memory; a rename fails for the names listed, or cannot be made at all.
class Table final : public DestinationNameTable
{
public:
    explicit Table(std::vector<Destination> destinations) : fDestinations(std::move(destinations)) {}

    int32 Count() const override { return static_cast<int32>(fDestinations.size()); }
    bool IsUniquedKind(int32 index) const override { return fDestinations[static_cast<size_t>(index)].uniqued; }
    // Goes through Read, so the marker throws here, while Names() reads the field directly and
    // prints it as "!".
    PMString Name(int32 index) const override { return Read(fDestinations[static_cast<size_t>(index)].name); }
    PMString BaseText(int32 index) const override { return Read(fDestinations[static_cast<size_t>(index)].base); }
    // The two failures differ: without a command the global error code stays untouched, while a
    // refusal sets it as well as returning it. In both cases the stored name is kept.
    ErrorCode Rename(int32 index, const PMString&, const PMString& candidate) override
    {
        if (fNoCommand)
            return kCommandNotCreatedError;
        const std::string text = candidate.GetUTF8String();
        if (fRefused.count(text) > 0)
        {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return kFailure;
        }
        fDestinations[static_cast<size_t>(index)].name = text;
        return kSuccess;
    }
    std::string Names() const
    {
        // Empty names still get their separator: "A", "A", "", "", "!" become "A|A|||!".
        std::string all;
        for (const Destination& destination : fDestinations)
            all += (all.empty() ? "" : "|") + destination.name;
        return all;
    }

    std::set<std::string> fRefused;
    bool fNoCommand = false;

private:
    static PMString Read(const std::string& text)
    {
        if (text == "!")
            throw std::runtime_error("unreadable");
        return PMString(text.c_str());
    }
    std::vector<Destination> fDestinations;
};

class UniqueDestinationNames : public ModelTest
{
};

TEST_F(UniqueDestinationNames, LaterDuplicatesTakeTheirBaseTextAndTheFirstFreeNumber)
{
    struct Case
    {
        const char* what;
        std::vector<Destination> destinations;
        std::set<std::string> refused;
        const char* names;
    };
    // In the first row the second "Intro" finds its base text taken and becomes "Intro 1"; the
    // last one finds both taken and becomes "Intro 2". In the final row the leading "A" is of
    // another kind and reserves nothing, so the next "A" keeps its name. The last two are real
    // duplicates but stay as they are, one for its unreadable base text, the other for its empty
    // one.
    const Case cases[] = {
        {"the first keeps its name, the others count on",
         {{"Intro", "Intro"}, {"Intro", "Intro"}, {"Other", "Other"}, {"Intro", "Intro"}}, {},
         "Intro|Intro 1|Other|Intro 2"},
        {"a number someone carries already is skipped", {{"A", "A"}, {"A 1", "A 1"}, {"A", "A"}}, {}, "A|A 1|A 2"},
        {"the bare base text is tried first", {{"A 1", "A"}, {"A 1", "A"}}, {}, "A 1|A"},
        {"a refused candidate: the next number", {{"A", "A"}, {"A", "A"}}, {"A 1", "A 2"}, "A|A 3"},
        {"other kinds, empty and unreadable names take no part",
         {{"A", "A", false}, {"A", "A"}, {"", "A"}, {"", "A"}, {"!", "A"}, {"A", "!"}, {"A", ""}}, {},
         "A|A|||!|A|A"},
    };
    for (const Case& c : cases)
    {
        Table table(c.destinations);
        table.fRefused = c.refused;
        MakeNamesUnique(table);
        EXPECT_EQ(table.Names(), c.names) << c.what;
        // The row with refused candidates sets kFailure twice on its way to "A 3", and nothing in
        // this loop resets it.
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << c.what;
    }
}

TEST_F(UniqueDestinationNames, NamesSharingAHashAreNotDuplicates)
{
    // With one hash for every name, a match has to be confirmed by comparing the texts. Judged by
    // the hash alone, the first "Beta" would count as a duplicate of "Alpha".
    const NameHash everythingCollides = [](const PMString&) { return uint64_t{42}; };
    Table table({{"Alpha", "Alpha"}, {"Beta", "Beta"}, {"Alpha", "Alpha"}, {"Beta", "Beta"}});
    MakeNamesUnique(table, everythingCollides);
    EXPECT_EQ(table.Names(), "Alpha|Beta|Alpha 1|Beta 1");
}

TEST_F(UniqueDestinationNames, ADestinationIsGivenUpWithoutARenameOrAfterTheLastCandidate)
{
    Table noCommand({{"A", "A"}, {"A", "A"}});
    noCommand.fNoCommand = true;
    MakeNamesUnique(noCommand);
    EXPECT_EQ(noCommand.Names(), "A|A");

    Table allRefused({{"A", "A"}, {"A", "A"}});
    allRefused.fRefused.insert("A");
    // Together with the bare "A" this refuses kMaxNameCandidates texts, the last being "A "
    // followed by kMaxNameCandidates - 1.
    for (int32 i = 1; i < kMaxNameCandidates; ++i)
        allRefused.fRefused.insert("A " + std::to_string(i));
    MakeNamesUnique(allRefused);
    EXPECT_EQ(allRefused.Names(), "A|A");
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
}
} // namespace
