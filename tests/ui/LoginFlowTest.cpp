// The UI's progress bars, the report of a failed log-in and the log-in action's rules.
#include "UIFixture.h"

#include "IActionStateList.h"
#include "IPMStream.h"
#include "IProgressBarManager.h"
#include "URI.h"
#include "model/VeltroID.h"
#include "objects/Boss.h"
#include "streams/MemoryStream.h"
#include "ui/ActionManager.h"
#include "ui/IVeltroUIPreferences.h"
#include "ui/VTUIActionRules.h"
#include "ui/VTUILoginFlow.h"
#include "ui/VTUIPreferences.h"
#include "ui/VTUIProgressBars.h"

namespace
{
class LoginFlow : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost();
    }
    InterfacePtr<IProgressBarManager> Bars() const
    {
        return InterfacePtr<IProgressBarManager>(fRuntime->ApplicationBoss(), IID_IPROGRESSBARMANAGER);
    }
    std::string InnermostText() const { return UI().Bars().empty() ? "(none)" : UI().Bars().back().text; }
};

// ---- Progress bars ----------------------------------------------------------------------------

TEST_F(LoginFlow, TheTaskBarShowsItsStateTextsWithDots)
{
    VTUIRemoteServiceTaskProgressBar bar(PMString("Sending"), 1, true, 10000);
    // The states come out of order, 3 before 1, to show that the text follows the state just set
    // and not the way there. States 0, 1 and 2 share one text.
    const struct
    {
        uint32 state;
        const char* text;
    } cases[] = {{0, "Sending the request.."}, {3, "Waiting for the reply.."}, {1, "Sending the request.."},
                 {2, "Sending the request.."}, {4, "Receiving the reply.."},   {5, ""}};
    for (const auto& c : cases)
    {
        bar.SetState(c.state);
        EXPECT_EQ(InnermostText(), c.text) << c.state;
    }
    bar.SetState(3);
    Platform::AdvanceClock(1000);
    EXPECT_FALSE(bar.IsCancelled());
    EXPECT_EQ(InnermostText(), "Waiting for the reply") << "the dots cycle with time";
    // 1000 of 10000 ms in a bar of one step is a tenth, so position 10 of 100.
    EXPECT_EQ(Bars()->GetPosition(0, -1), 10);
}

TEST_F(LoginFlow, APositionWithoutTimeLimitOrStepsDividesByNothing)
{
    // The position is the elapsed share of the limit, divided among the steps: 500 of 1000 ms is
    // 50, and with two steps 25. No steps count as one, and a limit of 0 gives position 0 whatever
    // the time.
    const struct
    {
        int32 steps;
        uint64 limit;
        uint64 elapsed;
        int32 position;
    } cases[] = {{0, 0, 5000, 0}, {0, 1000, 500, 50}, {2, 0, 500, 0}, {2, 1000, 500, 25}, {1, 330000, 330000, 100}};
    for (const auto& c : cases)
    {
        // A new bar for each row, so no position carries over from the row before.
        VTUIRemoteServiceTaskProgressBar bar(PMString("Bar"), c.steps, false, c.limit);
        bar.UpdateProgress(c.elapsed);
        EXPECT_EQ(Bars()->GetPosition(0, -1), c.position) << c.steps << " steps, " << c.limit << " ms";
    }
}

TEST_F(LoginFlow, TheLogInBarTimesOutAtItsLimitAndNeverShowsSending)
{
    VTUIRemoteServiceLoginProgressBar bar(PMString("Logging in"));
    EXPECT_EQ(UI().Bars().back().status, "Logging in");
    // The task bar shows a sending text for state 1; this bar shows the waiting text for it.
    bar.SetState(1);
    EXPECT_EQ(InnermostText(), "Waiting for the reply..");
    // One millisecond before the limit the log-in still runs, and at exactly the limit it is over.
    // A comparison that waits for more than the limit would fail here.
    Platform::AdvanceClock(kVTUILoginTimeLimit - 1);
    EXPECT_FALSE(bar.IsCancelled());
    Platform::AdvanceClock(1);
    EXPECT_TRUE(bar.IsCancelled());
    EXPECT_EQ(bar.code, kVTUITimedOutStatus);
    // A time-out is told by its code alone.
    EXPECT_TRUE(bar.message.IsEmpty());
}

TEST_F(LoginFlow, AUserCancelSetsItsCodeAndText)
{
    VTUIRemoteServiceLoginProgressBar bar(PMString("Logging in"));
    bar.SetState(3);
    // The cancel is due at once, so the next question to the bar finds it long before the time
    // limit could matter.
    UI().CancelBarAfter(0);
    EXPECT_TRUE(bar.IsCancelled());
    EXPECT_EQ(bar.code, kVTUICancelledStatus);
    // The cancel also replaces the waiting text that state 3 had set.
    EXPECT_EQ(InnermostText(), "Cancelled");
}

TEST_F(LoginFlow, TheRelayNudgesTheBarOnScreenAndPassesItsCancelOn)
{
    {
        // With no bar on screen the relay has nothing to ask and reports no cancel. The block ends
        // this relay before the bar opens.
        VTUIRemoteServiceProgressRelay withoutBar;
        EXPECT_FALSE(withoutBar.IsCancelled());
    }
    RangeProgressBar shown(PMString("Placing"), 0, 100, kTrue);
    VTUIRemoteServiceProgressRelay relay;
    relay.SetState(3);
    EXPECT_FALSE(relay.IsCancelled());
    // The cancel goes to the bar on screen and not to the relay, which has to find out by asking.
    Bars()->CancelBar(-1);
    EXPECT_TRUE(relay.IsCancelled());
    // A caller behind a relay can therefore tell a cancel only by the answer of IsCancelled, not
    // by the code.
    EXPECT_EQ(relay.code, -1) << "the relay sets no code";
}

// ---- A failed log-in --------------------------------------------------------------------------

TEST_F(LoginFlow, ReportLoginFailureNamesServiceAccountReasonAndCode)
{
    // The messages below name the account, so one must be stored first; without it the quotes
    // would be empty.
    ASSERT_EQ(Utils()->StoreLogin(kVTGDocsRemoteServiceBoss, WideString("ann"), WideString(), WideString("s"), 1),
              kSuccess);
    // A message in the status is the reason shown. Without one the reason follows from the code,
    // as for -32008 and -32001, and a code with no known reason, such as -1000, gets the general
    // wording. Status -1 is shown as code 0. The last three rows keep codes of their own instead
    // of kFailure, so callers can tell a time-out, a cancel and a missing log-in apart.
    const struct
    {
        int32 status;
        const char* message;
        ErrorCode code;
        const char* text; // empty: no message of its own
    } cases[] = {
        {-32008, "", kFailure, "Could not log in to Google Docs as “ann”: the log-in was refused (code -32008)."},
        {-32001, "", kFailure, "Could not log in to Google Docs as “ann”: the log-in timed out (code -32001)."},
        {-32008, "No such user", kFailure, "Could not log in to Google Docs as “ann”: No such user (code -32008)."},
        {-1, "Broken pipe", kFailure, "Could not log in to Google Docs as “ann”: Broken pipe (code 0)."},
        {-1000, "", kFailure,
         "Could not log in to Google Docs as “ann”: an unexpected error occurred (code -1000)."},
        {kVTUnexpectedReplyError, "Odd", kVTUnexpectedReplyError,
         "Could not log in to Google Docs as “ann”: Odd (code 1284354)."},
        {-4, "", kVTTimedOutError, ""},
        {-3, "", kCancel, ""},
        {kVTNotLoggedInError, "", kVTNotLoggedInError, ""},
    };
    for (const auto& c : cases)
    {
        RLRemoteServiceStatus status;
        status.code = c.status;
        status.message.SetCString(c.message);
        // The first rows all expect kFailure, so without clearing, a row that sets nothing would
        // pass on the code of the row before.
        ErrorUtils::PMClearGlobalError();
        EXPECT_EQ(ReportLoginFailure(kVTUILoginFailedKey, kVTGDocsRemoteServiceBoss, status), c.code) << c.status;
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), c.code) << c.status;
        if (*c.text)
        {
            EXPECT_EQ(GlobalErrorText(), c.text) << c.status;
        }
    }
    RLRemoteServiceStatus refused;
    refused.code = -32008;
    // The status is the same as in the first row, but an ID that belongs to no service gives its
    // own error instead of kFailure.
    EXPECT_EQ(ReportLoginFailure(kVTUILoginFailedKey, ClassID(0x7E0000), refused), kVTNoRemoteServiceError);
}

TEST_F(LoginFlow, ARefusedLogInLeavesCodeOneShownOnceAndStoresNothing)
{
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    RLRemoteServiceStatus refused;
    refused.code = -32008;
    refused.message.SetCString("The log-in was refused");
    ReportLoginFailure(kVTUILoginFailedKey, kVTGDocsRemoteServiceBoss, refused);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
    ErrorUtils::PMClearGlobalError();
    // Reporting a failure must leave the workspace alone, so service and flag still have their
    // defaults.
    InterfacePtr<IVeltroUIPreferences> preferences(GetExecutionContextSession()->GetWorkspaceRef(),
                                                   IID_IVELTROUIPREFERENCES);
    ASSERT_TRUE(preferences);
    EXPECT_EQ(preferences->GetServiceID(), kInvalidClass) << "a fresh workspace names no service";
    EXPECT_EQ(preferences->GetServiceFlag(), kTrue);
}

// ---- The log-in action ------------------------------------------------------------------------

TEST_F(LoginFlow, TheLogInActionsStateAndTitle)
{
    EXPECT_EQ(LogInOutActionState(false), 1);
    EXPECT_EQ(LogInOutActionState(true), 0);
    // An account without a domain is shown with "@gmail.com", one that has a domain as it is. The
    // log-out title contains the account name and is therefore marked as not translatable, while
    // the log-in title is looked up as a key.
    const struct
    {
        bool loggedIn;
        const char* account;
        const char* shown;
        bool16 translatable;
    } cases[] = {{false, "", "Log In to Google Docs…", kTrue},
                 {true, "ann", "Log Out ann@gmail.com", kFalse},
                 {true, "ann@example.test", "Log Out ann@example.test", kFalse}};
    for (const auto& c : cases)
    {
        const PMString title = LogInOutActionTitle(c.loggedIn, WideString(c.account));
        EXPECT_EQ(title.GetTranslatable(), c.translatable) << c.account;
        EXPECT_EQ(Host::HostUI::Shown(title), c.shown) << c.account;
    }
}

TEST_F(LoginFlow, AMenuUpdateEndsASessionThatStillHoldsAStoredPassword)
{
    const ClassID service = kVTGDocsRemoteServiceBoss;
    // The password is what matters here: a session that still has one is ended by the menu update,
    // while the one for bob below, stored with an empty password, lasts.
    ASSERT_EQ(Utils()->StoreLogin(service, WideString("ann"), WideString("pw"), WideString("s"), 1), kSuccess);
    // The Veltro menu's actions, the log-in first.
    const std::vector<Host::ActionManager::State> states = UI().Actions().UpdateStates();
    // Ends the test if the count is wrong, as the next lines index into the list. An action added
    // to the menu changes this number.
    ASSERT_EQ(states.size(), 9u);
    EXPECT_EQ(states[0].state, 1);
    EXPECT_EQ(Host::HostUI::Shown(states[0].title), "Log In to Google Docs…");
    // The session and its password are both gone, not just hidden by the title.
    EXPECT_FALSE(Utils()->HasSession(service, WideString("ann")));
    EXPECT_TRUE(Sessions()->GetPassword(service, WideString("ann")).IsEmpty());
    EXPECT_TRUE(UI().Bars().empty()) << "no log-in without permission";

    ASSERT_EQ(Utils()->StoreLogin(service, WideString("bob"), WideString(), WideString("s"), 1), kSuccess);
    EXPECT_EQ(Host::HostUI::Shown(UI().Actions().UpdateStates()[0].title), "Log Out bob@gmail.com");
}

// ---- UI preferences ---------------------------------------------------------------------------

TEST_F(LoginFlow, TheUIPreferencesStreamIsTheServiceThenTheFlag)
{
    VTUIPersistPreferences preferences(nullptr);
    preferences.SetServiceID(kVTGDocsRemoteServiceBoss);
    preferences.SetServiceFlag(kFalse);
    std::vector<uint8> bytes;
    {
        // The scope ends the output stream before the bytes are compared.
        Host::MemoryStream out(&bytes);
        preferences.ReadWrite(&out, kVTUIPersistPreferencesImpl);
    }
    // Pins the order and width of the stored values. Changing either in ReadWrite would make data
    // written earlier unreadable.
    EXPECT_EQ(bytes, (std::vector<uint8>{0x02, 0x99, 0x13, 0x00, 0x00, 0x00}));

    VTUIPersistPreferences readBack(nullptr);
    // The same ReadWrite call reads here and wrote above; the kind of stream decides the
    // direction.
    Host::MemoryStream in(bytes.data(), bytes.size());
    readBack.ReadWrite(&in, kVTUIPersistPreferencesImpl);
    EXPECT_EQ(readBack.GetServiceID(), kVTGDocsRemoteServiceBoss);
    EXPECT_EQ(readBack.GetServiceFlag(), kFalse);

    // Data that stops short leaves the values as they were.
    VTUIPersistPreferences damaged(nullptr);
    // Three of the six bytes, too few for the service ID. The part that was read must not be taken
    // over, so both values keep their defaults.
    Host::MemoryStream shortData(bytes.data(), 3);
    damaged.ReadWrite(&shortData, kVTUIPersistPreferencesImpl);
    EXPECT_EQ(damaged.GetServiceID(), kInvalidClass);
    EXPECT_EQ(damaged.GetServiceFlag(), kTrue);
}

// ---- Without the core ---------------------------------------------------------------------------

class WithoutCore : public UITest
{
};

TEST_F(WithoutCore, NoServiceMeansNotLoggedInWithoutABarAndAMismatchAtLoad)
{
    // The fixture above leaves starting the host to the test, because this one has to start it
    // without the core.
    StartHost(false);
    EXPECT_FALSE(EnsureLoggedIn(kInvalidClass, true, false));
    EXPECT_TRUE(UI().Bars().empty());
    // The one alert is the mismatch reported at load; the failed EnsureLoggedIn adds none.
    ASSERT_EQ(UI().Alerts().size(), 1u) << "the missing core counts as another version";
    EXPECT_NE(UI().Alerts()[0].message.find("does not match"), std::string::npos);
    // With the core present and nobody logged in, the same action has state 1.
    EXPECT_EQ(UI().Actions().UpdateStates()[0].state, 0);
}
} // namespace
