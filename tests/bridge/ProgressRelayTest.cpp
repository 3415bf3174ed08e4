/*
 * Runs the progress relay against fake host bars and a clock that moves only when told. The
 * fixture installs a table of functions that lead to its own FakeBars, so what the relay tells the
 * host ends up in fields the tests can read. Texts arrive there after passing through the fake
 * translation, which puts T: in front. Two further tests need no fixture: one for the dots
 * appended to a text, one for the mapping of call states to progress states.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PMString.h"
#include "bridge/MyJsonRPC.h"
#include "bridge/RLHostProgressBars.h"
#include "bridge/RLRPCProgressRelay.h"
#include "platform/Clock.h"

namespace
{
// The host's bars as a test sees them: what they were told, and a cancel button.
struct FakeBars
{
    bool shown = true;
    bool cancelled = false;
    bool released = false;
    int nudges = 0;
    std::vector<std::string> texts;
};
// The table below holds captureless functions, so the first of them can reach the current test's
// bars only through this global.
FakeBars* gBars = nullptr;

// The first entry yields null when no bar is shown; the others receive the pointer it returned and
// cast it back. The T: and error prefixes make it visible in a text which function it went
// through.
const RLHostProgressBars kFakeAccess = {
    [] { return gBars && gBars->shown ? static_cast<void*>(gBars) : nullptr; },
    [](void* bars) { static_cast<FakeBars*>(bars)->released = true; },
    [](void* bars, const PMString& text)
    { static_cast<FakeBars*>(bars)->texts.push_back(text.GetUTF8String()); },
    [](void* bars) { ++static_cast<FakeBars*>(bars)->nudges; },
    [](void* bars) { return static_cast<FakeBars*>(bars)->cancelled; },
    [](PMString& text) { text.SetCString(("T:" + text.GetUTF8String()).c_str()); },
    [](ErrorCode code, PMString& text) { text.SetCString(("error " + std::to_string(code)).c_str()); },
};

class StateTextRelay : public RLRPCProgressRelay
{
public:
    void GetStateText(uint32 state, PMString& text) override
    {
        text.SetCString(("s" + std::to_string(state)).c_str());
    }
};

class ProgressRelayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gBars = &bars;
        Rilo::SetHostProgressBars(&kFakeAccess);
        Platform::UseDrivenClock(0);
    }
    // Relays are locals of the test bodies, so they are gone before the table and the bars behind
    // it are taken away.
    void TearDown() override
    {
        Rilo::SetHostProgressBars(nullptr);
        gBars = nullptr;
        Platform::UseRealClock();
    }
    FakeBars bars;
};
} // namespace

TEST(ProgressDots, CycleTwoThreeZeroOne)
{
    // The dot count is (step + 2) % 4: time 0 gives two dots, 500 gives three, 1000 none, 1500
    // one, and 2000 two again.
    const std::string expected[] = {"..", "...", "", ".", ".."};
    for (uint64 step = 0; step < 5; ++step)
    {
        PMString text("key");
        AppendProgressDots(text, step * 500, 500);
        EXPECT_EQ(text.GetUTF8String(), "key" + expected[step]);
    }
    // An empty text stays empty instead of turning into bare dots.
    PMString empty;
    AppendProgressDots(empty, 0, 1);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(ProgressRelayTest, StateTextsRefreshEveryHalfSecondAndTheBarCancels)
{
    {
        StateTextRelay relay;
        EXPECT_EQ(relay.code, kRemoteServiceNoStatus);
        relay.SetState(kRemoteServiceStateSending);
        // Setting the same state again nudges the bar a second time but does not repeat the text.
        relay.SetState(kRemoteServiceStateSending);
        EXPECT_EQ(bars.texts, std::vector<std::string>{"T:s2.."});
        EXPECT_EQ(bars.nudges, 2);

        EXPECT_FALSE(relay.IsCancelled());
        // The refresh is due at exactly 500: polling at 499 adds no text, one more step does. At
        // 1000 the dots are back to none, hence the bare T:s2 at the end.
        Platform::AdvanceClock(499);
        EXPECT_FALSE(relay.IsCancelled());
        EXPECT_EQ(bars.texts.size(), 1u);
        Platform::AdvanceClock(1);
        EXPECT_FALSE(relay.IsCancelled());
        Platform::AdvanceClock(500);
        EXPECT_FALSE(relay.IsCancelled());
        EXPECT_EQ(bars.texts, (std::vector<std::string>{"T:s2..", "T:s2...", "T:s2"}));

        bars.cancelled = true;
        EXPECT_TRUE(relay.IsCancelled());
        EXPECT_EQ(relay.code, kRemoteServiceCancelledError);
        // The message comes from the table's error function, which was handed the cancel code, 2.
        EXPECT_EQ(relay.message.GetUTF8String(), "error 2");
    }
    // Checked outside the inner block because the bars are released when the relay is destroyed.
    EXPECT_TRUE(bars.released);
}

TEST_F(ProgressRelayTest, WithoutABarOnScreenTheRelayOnlyKeepsItsState)
{
    bars.shown = false;
    // The button is pressed although no bar is shown, so the false answer below proves that the
    // relay does not ask a hidden bar.
    bars.cancelled = true;
    StateTextRelay relay;
    relay.SetState(kRemoteServiceStateReceiving);
    Platform::AdvanceClock(2000);
    EXPECT_FALSE(relay.IsCancelled());
    EXPECT_TRUE(bars.texts.empty());
    EXPECT_EQ(bars.nudges, 0);
}

TEST(MyJsonRPCStates, CallStatesMapToProgressStates)
{
    // States 0 to 3 move up by one, and 4 to 7, the ended ones, share progress state 5.
    const uint32 expected[] = {1, 2, 3, 4, 5, 5, 5, 5};
    for (int32 callState = 0; callState < 8; ++callState)
        EXPECT_EQ(MyJsonRPC::ProgressStateFor(callState), expected[callState]) << callState;
}
