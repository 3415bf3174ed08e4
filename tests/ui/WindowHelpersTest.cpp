// The helpers the log-in flow calls: the pending error shown once, windows and message pumps.
#include "UIFixture.h"

#include "IApplication.h"
#include "ISessionFlags.h"
#include "IWindow.h"
#include "platform/Windows.h"
#include "ui/VTUIWindowHelpers.h"

namespace
{
// Starts the host without the core library, as the helpers tested here work with the UI plug-in
// alone.
class WindowHelpers : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost(false);
    }
    InterfacePtr<ISessionFlags> Flags() const
    {
        return InterfacePtr<ISessionFlags>(GetExecutionContextSession(), IID_ISESSIONFLAGS);
    }
};

TEST_F(WindowHelpers, OnlyAGlobalErrorOfOneOrTwoWithATextIsShownAndThenCleared)
{
    // Loading may already have raised alerts, so later counts are taken relative to this number.
    const size_t alertsAtLoad = UI().Alerts().size();
    const PMString text("Something went wrong.");
    // Of the six rows three are shown: failure with a text, cancel with a text, and failure
    // without one. The larger code is left alone even with a text.
    const struct
    {
        ErrorCode code;
        const PMString* message;
        bool shown;
    } cases[] = {{kFailure, &text, true},      {kCancel, &text, true},      {0x13ED01, &text, false},
                 {kSuccess, nullptr, false},   {kCancel, nullptr, false}, {kFailure, nullptr, true}};
    for (const auto& c : cases)
    {
        ErrorUtils::PMSetGlobalErrorCode(c.code, c.message);
        EXPECT_EQ(ShowGlobalError(), c.shown) << c.code;
        // A shown error is cleared by the helper; one that is not shown stays pending for whoever
        // handles it next.
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), c.shown ? kSuccess : c.code) << c.code;
        ErrorUtils::PMClearGlobalError();
    }
    // A cancel that came without a message of its own is the user's doing: nothing to tell.
    ASSERT_EQ(UI().Alerts().size(), alertsAtLoad + 3);
    EXPECT_EQ(UI().Alerts()[alertsAtLoad + 1].message, "Something went wrong.");
}

TEST_F(WindowHelpers, TheMainWindowComesToTheFrontThroughTheApplicationsOwner)
{
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    InterfacePtr<IMainWindow> mainWindow(application, IID_IMAINWINDOW);
    BringWindowToFront(mainWindow);
    // A nil window is accepted and adds nothing, so the last line of the transcript is still the
    // one for the main window.
    BringWindowToFront(nil);
    EXPECT_EQ(UI().Transcript().back(), "window \"Veltro Headless Host\" brought to the front");
}

TEST_F(WindowHelpers, APumpRestoresTheSessionFlagsAndWaitsItsTimeOfHostTime)
{
    // A value the pump would not set by itself, so finding it again proves that the flags were
    // restored.
    Flags()->SetFlags(0x4);
    const uint64 looks = Platform::CountMessageQueueLooks();
    WaitWithMessagePump(0, false, nil);
    EXPECT_EQ(Platform::CountMessageQueueLooks() - looks, 1u) << "0 ms: exactly one pass";
    EXPECT_EQ(Flags()->GetFlags(), 0x4u) << "restored";

    // On the driven clock the pump's sleeps are what makes time pass, so a wait of 25 ms ends at
    // exactly 25 ticks.
    Platform::LetSleepsAdvanceDrivenClock(true);
    const uint64 start = Platform::GetTickCount64();
    PumpMessagesFor(25, true, nil);
    Platform::LetSleepsAdvanceDrivenClock(false);
    EXPECT_EQ(Platform::GetTickCount64() - start, 25u);
    // Counted from before the first wait, whose single pass is included, so this pump made at
    // least two passes of its own.
    EXPECT_GT(Platform::CountMessageQueueLooks() - looks, 2u);
    EXPECT_EQ(Flags()->GetFlags(), 0x4u);

    const uint64 standing = Platform::GetTickCount64();
    WaitWithMessagePump(100, false, nil); // a clock that stands still ends the wait
    EXPECT_EQ(Platform::GetTickCount64(), standing);
}
} // namespace
