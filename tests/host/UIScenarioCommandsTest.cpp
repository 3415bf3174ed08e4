// The scenario commands of what a user sees and answers, run against a host without plug-ins.
#include <sstream>

#include "ErrorUtils.h"
#include "UIScenarioCommands.h"
#include "support/HostFixture.h"
#include "ui/HostUI.h"

namespace
{
using UIScenarioCommands::Outcome;

// Passes commands straight to the UI scenario commands and collects their output over the whole
// test. What they queue or show is kept by the host's UI, which the tests then ask.
class UIScenarioCommandsTest : public HostFixture
{
protected:
    Outcome Run(const std::vector<std::string>& words)
    {
        // Keeps the reason of an earlier refusal from being taken for this command's.
        fProblem.clear();
        return UIScenarioCommands::Run(words, fOut, fProblem);
    }
    std::ostringstream fOut;
    std::string fProblem;
};

TEST_F(UIScenarioCommandsTest, ArgumentsAreCheckedAndOtherCommandsLeftAlone)
{
    // All rows run against one host, so what the accepted ones queue adds up for the counts below.
    // "answer 2 x" starts with a good answer and ends with a bad one: it must be refused as a
    // whole, leaving the 2 unqueued.
    const struct
    {
        std::vector<std::string> words;
        Outcome outcome;
    } cases[] = {
        {{"answer"}, Outcome::kFailed},
        {{"answer", "0"}, Outcome::kFailed},
        {{"answer", "4"}, Outcome::kFailed},
        {{"answer", "2", "x"}, Outcome::kFailed},
        {{"answer", "1", "2!"}, Outcome::kDone},
        {{"cancel-bar", "5"}, Outcome::kFailed},
        {{"cancel-bar", "after", "-5"}, Outcome::kFailed},
        {{"cancel-bar", "after", "1000"}, Outcome::kDone},
        {{"invoke", "0x13ED05", "ctrl"}, Outcome::kFailed},
        {{"invoke", "0x13ED05"}, Outcome::kFailed}, // no such action without plug-ins
        {{"drive"}, Outcome::kFailed},
        {{"print", "plugins"}, Outcome::kNotMine},
        {{"open", "x"}, Outcome::kNotMine},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.words), c.outcome) << c.words[0] << " " << c.words.size();
    // Both answers come from the single accepted row, "answer 1 2!". A 3 would mean that the 2 of
    // "answer 2 x" had slipped in.
    EXPECT_EQ(fRuntime->UI().CountQueuedAnswers(), 2u) << "a failed answer command queues nothing";
    // One request, from "cancel-bar after 1000". The two malformed forms left none.
    EXPECT_EQ(fRuntime->UI().CountCancelRequests(), 1u);
}

TEST_F(UIScenarioCommandsTest, PrintsWhatIsQueuedAndShown)
{
    ASSERT_EQ(Run({"answer", "2!"}), Outcome::kDone);
    ASSERT_EQ(Run({"print", "alerts"}), Outcome::kDone);
    ASSERT_EQ(Run({"print", "bars"}), Outcome::kDone);
    ASSERT_EQ(Run({"menu"}), Outcome::kDone);
    // The menu command adds nothing to this output. It writes to the UI's transcript, which is
    // checked next.
    EXPECT_EQ(fOut.str(), "alerts: 0, 1 answers queued\nprogress bars: 0, 0 cancels requested\n");
    EXPECT_EQ(fRuntime->UI().Transcript(), std::vector<std::string>{"menus: none"});
}

TEST_F(UIScenarioCommandsTest, TheGlobalErrorIsPrintedOnceWithItsText)
{
    UIScenarioCommands::PrintGlobalError(fOut);
    EXPECT_EQ(fOut.str(), "") << "nothing pending";
    const PMString message("The log-in did not finish in time.");
    // Sets a code with its own text. The second error below has no text and must print empty
    // quotes, not the message left from this one.
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &message);
    UIScenarioCommands::PrintGlobalError(fOut);
    ErrorUtils::PMSetGlobalErrorCode(0x139906);
    UIScenarioCommands::PrintGlobalError(fOut);
    // Printing takes the pending error away, so this second call in a row writes nothing and the
    // output below ends after two lines.
    UIScenarioCommands::PrintGlobalError(fOut);
    // Shows both ways a code is written: kFailure as the plain number 1, the larger code in
    // hexadecimal.
    EXPECT_EQ(fOut.str(), "global error 1: \"The log-in did not finish in time.\"\nglobal error 0x139906: \"\"\n");
}
} // namespace
