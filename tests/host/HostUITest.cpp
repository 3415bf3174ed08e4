// What a user of the headless host sees and answers: alerts, progress bars, menus and actions.
#include <fstream>

#include "CAlert.h"
#include "CActionComponent.h"
#include "CPMUnknown.h"
#include "HostUIIDs.h"
#include "IActionFilter.h"
#include "IActionStateList.h"
#include "IProgressBarManager.h"
#include "IWindow.h"
#include "KeyboardModifiers.h"
#include "PlugIn.h"
#include "ProgressBars.h"
#include "objects/Boss.h"
#include "platform/Windows.h"
#include "plugins/PlugInManager.h"
#include "support/HostFixture.h"
#include "ui/ActionManager.h"
#include "ui/HostUI.h"

namespace
{
class HostUITest : public HostFixture
{
protected:
    Host::HostUI& UI() { return fRuntime->UI(); }
    // Returns a copy, so a result taken earlier doesn't grow with later output.
    std::vector<std::string> Lines() const { return fRuntime->UI().Transcript(); }
};

// ---- Alerts -------------------------------------------------------------------------------------

TEST_F(HostUITest, AlertsTakeQueuedAnswersInOrderThenTheirDefault)
{
    // An answer pairs a button number with the don't-show-again choice. With just one queued, the
    // first alert takes it and the next two fall back to their defaults, 2 and 1.
    UI().QueueAlertAnswer({2, false});
    EXPECT_EQ(CAlert::WarningAlert(PMString("Keep?"), PMString("Yes"), PMString("No")), 2);
    // With empty labels the alert still offers OK and Cancel, and the last argument makes the
    // second button the default.
    EXPECT_EQ(CAlert::WarningAlert(PMString("Again?"), PMString(), PMString(), PMString(), 2), 2);
    EXPECT_EQ(CAlert::ErrorAlert(PMString("Broken")), 1);
    const std::vector<std::string> expected = {
        "alert warning \"Keep?\" [1 Yes] [2 No] -> 2",
        "alert warning \"Again?\" [1 OK] [2 Cancel] -> 2 (default)",
        "alert error \"Broken\" [1 OK] -> 1 (default)",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(HostUITest, DontShowAgainIsRememberedPerAlertID)
{
    const AlertID first{0x13ED23}, second{0x139901};
    // The true flag stores answer 2 under the first alert's ID.
    UI().QueueAlertAnswer({2, true});
    EXPECT_EQ(CAlert::WarningAlertWithDontShowAgain(PMString("Unlink?"), first, 1, 2, PMString(), PMString(),
                                                    PMString(), 1),
              2);
    // Suppressed: the remembered answer, whatever is queued; another ID is still shown.
    UI().QueueAlertAnswer({1, false});
    EXPECT_EQ(CAlert::WarningAlertWithDontShowAgain(PMString("Unlink?"), first, 1, 2, PMString(), PMString(),
                                                    PMString(), 1),
              2);
    // Gets the 1 queued above, which shows that the suppressed alert did not use it up.
    EXPECT_EQ(CAlert::WarningAlertWithDontShowAgain(PMString("Go on?"), second, 0, 2, PMString(), PMString(),
                                                    PMString(), 1),
              1);
    EXPECT_EQ(UI().Alerts()[1].how, "suppressed");
    EXPECT_EQ(UI().Alerts()[2].how, "answered");
    EXPECT_EQ(Lines()[0], "alert warning 0x13ED23 \"Unlink?\" [1 OK] [2 Cancel] -> 2 (don't show again)");
}

TEST_F(HostUITest, AlertsOffGiveTheDefaultAndKeepTheQueue)
{
    EXPECT_TRUE(CAlert::GetShowAlerts());
    CAlert::SetShowAlerts(kFalse);
    UI().QueueAlertAnswer({2, false});
    EXPECT_EQ(CAlert::ErrorAlert(PMString("Hidden")), 1);
    // A hidden alert must not consume an answer meant for one that is shown.
    EXPECT_EQ(UI().CountQueuedAnswers(), 1u);
    // Turned on again so that the setting doesn't stay off after this test.
    CAlert::SetShowAlerts(kTrue);
    EXPECT_EQ(Lines()[0], "alert error \"Hidden\" not shown (alerts off) -> 1");
}

// ---- Progress bars --------------------------------------------------------------------------------

TEST_F(HostUITest, NestedBarsAreCountedAndTheInnermostAnswersForMinusOne)
{
    InterfacePtr<IProgressBarManager> manager(fRuntime->ApplicationBoss(), IID_IPROGRESSBARMANAGER);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->CountBars(), 0);
    {
        // Bars register when constructed and close when destroyed, so leaving the block closes the
        // inner bar before the outer one, as the expected lines show.
        TaskProgressBar outer(PMString("Placing"), 2);
        outer.DoTask(PMString("First"));
        RangeProgressBar inner(PMString("Reading"), 0, 100, kTrue);
        EXPECT_EQ(manager->CountBars(), 2);
        // The inner bar covers 0 to 100, so 140 is cut down to 100. Position changes leave no line
        // in the transcript.
        manager->SetPosition(140, 0, -1);
        EXPECT_EQ(manager->GetPosition(0, -1), 100); // kept within the range
        manager->SetText(PMString("Waiting.."), kFalse, -1);
        manager->SetText(PMString("Waiting..."), kFalse, -1); // dots only: drawn, not recorded
        manager->SetText(PMString("Receiving"), kFalse, -1);
        manager->SetStatusText(PMString("Connected"), kFalse, -1);
    }
    EXPECT_EQ(manager->CountBars(), 0);
    const std::vector<std::string> expected = {
        "bar 1 opened: \"Placing\" (2 tasks)",
        "bar 1 task 1 of 2: \"First\"",
        "bar 2 opened: \"Reading\" (range 0-100, cancellable)",
        "bar 2 text: \"Waiting..\"",
        "bar 2 text: \"Receiving\"",
        "bar 2 status: \"Connected\"",
        "bar 2 closed",
        "bar 1 closed",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(HostUITest, AUserCancelComesOnceTheBarWasOpenThatLongOnTheHostClock)
{
    // Queues one cancel request that waits for a bar the user may cancel. The fixed bar below
    // stays open for 5000 and neither reacts nor uses the request up.
    UI().CancelBarAfter(1000);
    {
        RangeProgressBar notCancellable(PMString("Fixed"), 0, 100, kFalse);
        Platform::AdvanceClock(5000);
        EXPECT_FALSE(notCancellable.WasCancelled());
    }
    RangeProgressBar bar(PMString("Log-in"), 0, 100, kTrue);
    // Time is counted from the opening of this bar, not from the request: 999 is still too early,
    // and one more reaches 1000. The clock moves only when told to, so the test doesn't wait.
    Platform::AdvanceClock(999);
    EXPECT_FALSE(bar.WasCancelled());
    Platform::AdvanceClock(1);
    EXPECT_TRUE(bar.WasCancelled());
    // The request is spent by the cancel, so it can't hit another bar.
    EXPECT_EQ(UI().CountCancelRequests(), 0u);
    // Numbering goes on after a bar closes, which makes this bar 2.
    EXPECT_EQ(Lines().back(), "bar 2 cancelled by the user");
}

TEST_F(HostUITest, CancelBarAndDisabledChildren)
{
    InterfacePtr<IProgressBarManager> manager(fRuntime->ApplicationBoss(), IID_IPROGRESSBARMANAGER);
    RangeProgressBar outer(PMString("Outer"), 0, 100, kTrue);
    // From here on, new bars inside this one are turned away: the child's registration fails and
    // the count stays at 1.
    outer.DisableChildProgressBars(kTrue);
    {
        RangeProgressBar hidden(PMString("Hidden"), 0, 100, kTrue);
        EXPECT_FALSE(hidden.WasRegisterSuccessful());
        EXPECT_EQ(manager->CountBars(), 1);
    }
    EXPECT_EQ(manager->WasCancelled(kTrue), 0);
    // Cancels the innermost registered bar, which is the outer one because the child never
    // registered. The transcript line lacks "by the user", which sets it apart from a queued user
    // cancel.
    manager->CancelBar(-1);
    EXPECT_NE(manager->WasCancelled(kTrue), 0);
    EXPECT_TRUE(outer.WasCancelled());
    EXPECT_EQ(Lines().back(), "bar 1 cancelled");
}

// ---- Windows --------------------------------------------------------------------------------------

TEST_F(HostUITest, TheMainWindowIsReachedThroughTheApplicationAndRecordsBeingBroughtToTheFront)
{
    InterfacePtr<IMainWindow> main(fRuntime->ApplicationBoss(), IID_IMAINWINDOW);
    ASSERT_TRUE(main);
    InterfacePtr<IWindow> window(main->QueryMainWindow());
    ASSERT_TRUE(window);
    EXPECT_TRUE(Platform::SetForegroundWindow(window->GetSysWindow()));
    // A null handle is refused and leaves no line, so the transcript below holds a single entry.
    EXPECT_FALSE(Platform::SetForegroundWindow(nullptr));
    Platform::MSG message;
    // No message is waiting, and the call returns 0 at once instead of blocking.
    EXPECT_EQ(Platform::PeekMessageW(&message, nullptr, 0, 0, Platform::PM_REMOVE), 0);
    EXPECT_EQ(Lines(), std::vector<std::string>{"window \"Veltro Headless Host\" brought to the front"});
}

// ---- Menus and actions ----------------------------------------------------------------------------

constexpr PluginID kMenuPluginID{0x7E1000};
constexpr ImplementationID kMenuComponentImpl{0x7E1001};
constexpr ImplementationID kMenuFilterImpl{0x7E1002};
// Has the same number as the component's implementation. The two don't clash, because class and
// implementation IDs are separate types.
constexpr ClassID kMenuComponentBoss{0x7E1001};

// Collects the actions that ran. The list lives as long as the process, so a test must clear it
// before counting on its contents.
std::vector<std::string>& Done()
{
    static std::vector<std::string> done;
    return done;
}

// Enables 0x7E10A1 with a title of its own, leaves 0x7E10A2 disabled, and takes over 0x7E10A3.
class MenuComponent final : public CActionComponent
{
public:
    explicit MenuComponent(IPMUnknown* boss) : CActionComponent(boss) {}
    void UpdateActionStates(IActiveContext*, IActionStateList* list, GSysPoint, IPMUnknown*) override
    {
        // An action starts out disabled, so skipping 0x7E10A2 is enough to keep it that way.
        for (int32 i = list->Length() - 1; i >= 0; --i)
            if (list->GetNthAction(i).Get() != 0x7E10A2)
            {
                list->SetNthActionState(i, kEnabledAction);
                if (list->GetNthAction(i).Get() == 0x7E10A1)
                {
                    PMString title("Log Out ann");
                    // The title is finished text and not a key, so it must not be sent through the
                    // string tables.
                    title.SetTranslatable(kFalse);
                    list->SetNthActionName(i, title);
                }
            }
    }
    void DoAction(IActiveContext*, ActionID action, GSysPoint, IPMUnknown*) override
    {
        // The modifier is read when the action runs, so it reflects the keys set just before the
        // call.
        Done().push_back(std::to_string(action.Get()) + (IsShiftKeyPressed() ? " shift" : ""));
    }
};

class MenuFilter final : public CPMUnknown<IActionFilter>
{
public:
    explicit MenuFilter(IPMUnknown* boss) : CPMUnknown<IActionFilter>(boss) {}
    // Redirects an action by overwriting the component it was declared with. Actions other than
    // 0x7E10A3 keep theirs.
    void FilterAction(ClassID* component, ActionID* action, PMString*, PMString*) override
    {
        if (action->Get() == 0x7E10A3)
            *component = kMenuComponentBoss;
    }
};

// Head of the plug-in's registration list. The base class gets the address of this pointer while
// it is still null, and the constructor body fills it in afterwards.
ImplementationRegistration* gMenuList = nullptr;

class MenuPlugIn final : public PlugIn
{
public:
    MenuPlugIn() : PlugIn(kMenuPluginID, &gMenuList)
    {
        // Static, because the global list head goes on pointing at these nodes after the
        // constructor returns.
        static ImplementationRegistration nodes[] = {
            MakeImplementationRegistration<MenuComponent>(kMenuComponentImpl),
            MakeImplementationRegistration<MenuFilter>(kMenuFilterImpl),
        };
        // Links the filter behind the component; without this the list would end after the first
        // node.
        nodes[0].next = &nodes[1];
        gMenuList = &nodes[0];
    }
};

TEST_F(HostUITest, MenusShowStatesAndTitlesAndOnlyEnabledActionsRun)
{
    // Static, since the plug-in is handed over by address and should outlive the test body.
    static MenuPlugIn plugIn;
    const std::string resources = Scratch("Menu.resources.json");
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before it is read below. Action 0x7E10A3 names component 0x7E1003, which these
    // resources don't define, so it depends on the filter to be run.
    std::ofstream(resources) << R"({ "plugin": { "id": "0x7E1000", "name": "Menu", "version": "1" },
      "classes": [
        { "id": "0x7E1001", "name": "kMenuComponentBoss",
          "interfaces": [ { "interface": "IID_IACTIONCOMPONENT", "implementation": "0x7E1001" } ] },
        { "id": "0x7E1002", "name": "kMenuFilterBoss",
          "interfaces": [ { "interface": "IID_IK2SERVICEPROVIDER", "implementation": "kCActionFilterProviderImpl" },
                          { "interface": "IID_IACTIONFILTER", "implementation": "0x7E1002" } ] } ],
      "actions": [
        { "id": "0x7E10A1", "name": "kLogIn", "component": "0x7E1001", "title": "mLogIn", "menu": "Main:&File:&Menu" },
        { "id": "0x7E10A2", "component": "0x7E1001", "title": "mPlace", "menu": "Main:&File:&Menu" },
        { "id": "0x7E10A3", "component": "0x7E1003", "title": "mLinks", "menu": "Main:&Window" } ],
      "strings": { "en_US": { "mLogIn": "Log In", "mPlace": "Place", "mLinks": "Links" } } })";
    // The order matters: the plug-in is added, then loaded so that its classes exist, and then the
    // services start and can find the action filter.
    ASSERT_TRUE(fRuntime->PlugIns().AddInProcess(&plugIn, resources, Scratch("")));
    fRuntime->LoadPlugIns();
    fRuntime->StartServices();
    Done().clear();

    Host::ActionManager& actions = UI().Actions();
    // Asks the components for states and titles before printing. That is why 0x7E10A1 shows its
    // new title, while 0x7E10A3, which gets just a state, keeps "Links" from the string table.
    actions.PrintMenus();
    std::string problem;
    // A disabled action is not run. The reason is returned in the second argument, and no action
    // line reaches the transcript.
    EXPECT_FALSE(actions.Invoke("0x7E10A2", problem));
    EXPECT_EQ(problem, "the action \"Place\" is disabled");
    EXPECT_FALSE(actions.Invoke("kNoSuchAction", problem));
    // Sets Shift for the next action alone; the keys stay down until they are reset below.
    UI().SetModifierKeys(true, false);
    // An action can be invoked by its name as well as by its hexadecimal ID.
    EXPECT_TRUE(actions.Invoke("kLogIn", problem));
    UI().SetModifierKeys(false, false);
    EXPECT_TRUE(actions.Invoke("0x7E10A3", problem)); // rerouted by the filter
    // DoAction logs IDs in decimal, so the expected values are converted the same way. The absence
    // of 0x7E10A2 confirms that the disabled action never reached the component.
    EXPECT_EQ(Done(), (std::vector<std::string>{std::to_string(0x7E10A1) + " shift", std::to_string(0x7E10A3)}));
    const std::vector<std::string> expected = {
        "menu Main:&File:&Menu",
        "  [enabled]  \"Log Out ann\" 0x7E10A1 kLogIn",
        "  [disabled] \"Place\" 0x7E10A2",
        "menu Main:&Window",
        "  [enabled]  \"Links\" 0x7E10A3",
        "action \"Log Out ann\" 0x7E10A1",
        "action \"Links\" 0x7E10A3",
    };
    EXPECT_EQ(Lines(), expected);
}
} // namespace
