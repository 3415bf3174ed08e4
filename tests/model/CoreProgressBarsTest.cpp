// The core hands the host's bars to its bridge at load: its relay then shows a call's state on
// the bar on screen and passes the bar's cancel on.
#include "ModelFixture.h"

#include "IProgressBarManager.h"
#include "ProgressBars.h"
#include "bridge/RLHostProgressBars.h"
#include "objects/Boss.h"
#include "ui/HostUI.h"
#include "workflows/VTRemoteServiceProgressRelay.h"

namespace
{
TEST_F(ModelTest, TheCoresRelayShowsItsStateTextsOnTheBarOnScreenAndItsCancel)
{
    ASSERT_NE(RiloInternal::GetHostProgressBars(), nullptr) << "handed over at load";
    RangeProgressBar bar(PMString("Placing"), 0, 100, kTrue);
    const struct
    {
        uint32 state;
        const char* text;
    } cases[] = {{1, "Sending the request.."}, {3, "Waiting for the reply.."}, {4, "Receiving the reply.."}};
    for (const auto& c : cases)
    {
        VTRemoteServiceProgressRelay relay;
        relay.SetState(c.state);
        EXPECT_EQ(fRuntime->UI().Bars().back().text, c.text) << c.state;
    }
    PMString untouched("as given");
    VTRemoteServiceProgressRelay relay;
    relay.GetStateText(5, untouched);
    EXPECT_EQ(untouched.GetUTF8String(), "as given");

    EXPECT_FALSE(relay.IsCancelled());
    InterfacePtr<IProgressBarManager>(fRuntime->ApplicationBoss(), IID_IPROGRESSBARMANAGER)->CancelBar(-1);
    EXPECT_TRUE(relay.IsCancelled());
    EXPECT_EQ(relay.code, 2);
}
} // namespace
