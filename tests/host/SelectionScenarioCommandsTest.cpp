// The scenario commands of the selection, run against a host without plug-ins: what each select
// form accepts and which selection object it makes.
#include <sstream>

#include "ILayoutTarget.h"
#include "IStoryContent.h"
#include "ITableTarget.h"
#include "ITextTarget.h"
#include "SelectionScenarioCommands.h"
#include "database/Database.h"
#include "layout/LayoutObjects.h"
#include "selection/SelectionManagerImpl.h"
#include "session/DocumentManager.h"
#include "support/HostFixture.h"
#include "text/StoryContentImpl.h"

namespace
{
using UIScenarioCommands::Outcome;

// Runs one command after another against the same host. The output piles up over the whole test
// while the problem text belongs to the latest command only.
class SelectionScenarioCommandsTest : public HostFixture
{
protected:
    Outcome Run(const std::vector<std::string>& words)
    {
        // Without this a failed check would print the reason of an earlier refusal beside the
        // command that failed now.
        fProblem.clear();
        return SelectionScenarioCommands::Run(words, fOut, fProblem);
    }
    // The one selected object's target of that interface, or nil.
    template <class Target> InterfacePtr<Target> Selected(PMIID target) const
    {
        // The objects come with references that this method has to give back, which the loop below
        // does for every one of them, whether or not a target was found.
        const std::vector<IPMUnknown*> objects = Host::CurrentSelection()->QuerySelectionObjects();
        // With no object or more than one the answer is nil, so a test that asserts the target
        // also asserts that exactly one object is selected. The pointer takes its own reference
        // before the loop releases the list's.
        InterfacePtr<Target> found(objects.size() == 1 ? objects[0] : nil, target);
        for (IPMUnknown* object : objects)
            object->Release();
        return found;
    }
    // Never emptied between commands: the last check of the test reads the lines of all of them in
    // order.
    std::ostringstream fOut;
    std::string fProblem;
};

TEST_F(SelectionScenarioCommandsTest, EachFormSelectsItsObjectAndRefusesWhatIsNotThere)
{
    EXPECT_EQ(Run({"select", "frame", "1"}), Outcome::kFailed) << "no document";
    Host::Database* document = fRuntime->Documents().NewDocument(PMString("Report"));
    // Story 1: "Hello" in a frame; story 2: a table, in a frame too.
    const UID text = document->NewUID(kTextStoryBoss);
    // The commands name stories by number and not by UID. With these two the valid numbers are 1
    // and 2, which is why 3 is refused below.
    const UID table = document->NewUID(kTextStoryBoss);
    Host::PlaceStoryInNewFrame(document, text);
    Host::PlaceStoryInNewFrame(document, table);
    InterfacePtr<IStoryContent> content(document, text, IID_ISTORYCONTENT);
    StoryParagraph hello;
    StoryRun run;
    run.text = WideString("Hello");
    hello.runs.push_back(run);
    content->SetParagraphs({hello});
    InterfacePtr<IStoryContent> tableContent(document, table, IID_ISTORYCONTENT);
    StoryParagraph holder;
    auto cells = std::make_shared<StoryTable>();
    // One row and one column, so the cell list needs 1 * 1 = 1 entry, which the next line gives
    // it.
    cells->rows = cells->columns = 1;
    cells->cells.resize(1);
    holder.table = cells;
    tableContent->SetParagraphs({holder});

    // The refusals cover a missing argument, a number outside 1 to 2, a word that is no number, a
    // range past the end, a negative start, a table asked of the story that has none, and an
    // unknown form. The range is a start and a length, so "2 99" asks for far more than the five
    // letters of "Hello" hold. A command that does not begin with "select" gets kNotMine, which
    // sets "belongs to someone else" apart from "wrong".
    const struct
    {
        std::vector<std::string> words;
        Outcome outcome;
    } refused[] = {
        {{"select"}, Outcome::kFailed},
        {{"select", "frame"}, Outcome::kFailed},
        {{"select", "frame", "3"}, Outcome::kFailed},
        {{"select", "frame", "0"}, Outcome::kFailed},
        {{"select", "frame", "x"}, Outcome::kFailed},
        {{"select", "text", "1", "0"}, Outcome::kFailed},
        {{"select", "text", "1", "2", "99"}, Outcome::kFailed},
        {{"select", "text", "1", "-1", "2"}, Outcome::kFailed},
        {{"select", "text", "3", "0", "0"}, Outcome::kFailed},
        {{"select", "table", "1"}, Outcome::kFailed},
        {{"select", "page", "1"}, Outcome::kFailed},
        {{"print", "folder"}, Outcome::kNotMine},
    };
    for (const auto& c : refused)
        EXPECT_EQ(Run(c.words), c.outcome) << c.words.size() << " " << c.words.back();
    EXPECT_EQ(Host::CurrentSelection()->HasSelection(), kFalse) << "nothing refused selects anything";

    ASSERT_EQ(Run({"select", "frame", "2"}), Outcome::kDone) << fProblem;
    InterfacePtr<ILayoutTarget> layout = Selected<ILayoutTarget>(IID_ILAYOUTTARGET);
    ASSERT_TRUE(layout);
    const UIDList items = layout->GetUIDList(1, 1);
    ASSERT_EQ(items.Length(), 1);
    // Selecting a frame yields the page item that shows the story, not the story itself, so the
    // class is checked and not the UID of the story.
    EXPECT_EQ(document->GetClass(items.At(0)), kTextPageItemBoss);

    ASSERT_EQ(Run({"select", "text", "1", "1", "3"}), Outcome::kDone) << fProblem;
    InterfacePtr<ITextTarget> range = Selected<ITextTarget>(IID_ITEXTTARGET);
    ASSERT_TRUE(range);
    int32 start = 0, length = 0;
    range->GetRange(start, length);
    EXPECT_EQ(range->GetTextModel(), UIDRef(document, text));
    // Puts both numbers into one check: start 1 and length 3 give 1 * 10 + 3 = 13. It also shows
    // that the last argument is a length, since an end of 3 would have given 12.
    EXPECT_EQ(start * 10 + length, 13);

    ASSERT_EQ(Run({"select", "table", "2"}), Outcome::kDone) << fProblem;
    InterfacePtr<ITableTarget> tableTarget = Selected<ITableTarget>(IID_ITABLETARGET);
    ASSERT_TRUE(tableTarget);
    EXPECT_EQ(tableTarget->GetModel(), UIDRef(document, table));

    ASSERT_EQ(Run({"select", "none"}), Outcome::kDone);
    EXPECT_EQ(Host::CurrentSelection()->HasSelection(), kFalse);
    // Three lines for the three selections made. The refused commands wrote nothing here, and
    // neither did "select none".
    EXPECT_EQ(fOut.str(), "selected frame 2\nselected text 1\nselected table 2\n");
}
} // namespace
