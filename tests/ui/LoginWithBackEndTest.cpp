// The log-in flow against the back end, played by its collaborator tool.
#include "UIFixture.h"

#include "model/VeltroID.h"
#include "support/DriveTool.h"
#include "ui/IVeltroUIPreferences.h"
#include "ui/VTUILoginFlow.h"
#include "ui/VTUIProgressBars.h"

namespace
{
class LoginWithBackEnd : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost();
    }
    void TearDown() override
    {
        // A log-in left hanging in the back end ends before the core unloads.
        Drive({"login-mode", "accept", "--wait-for-hanging", "20000"});
        // The setting belongs to the platform and not to a test, so it is undone here for the next
        // one, also when a test ended early.
        Platform::LetSleepsAdvanceDrivenClock(false);
        UITest::TearDown();
    }
    // A failed assertion in here returns only from Drive: the test is marked as failed but runs
    // on.
    void Drive(const std::vector<std::string>& arguments)
    {
        const DriveTool tool(std::string(VELTRO_PLUGINS_DIR) + "/Veltro Resources/ostrel/tools/ostrel-drive",
                             fHome.Path() + "/store", fHome.Path());
        const DriveTool::Outcome outcome = tool.Run(arguments);
        ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    }
    ClassID StoredService() const
    {
        InterfacePtr<IVeltroUIPreferences> preferences(GetExecutionContextSession()->GetWorkspaceRef(),
                                                       IID_IVELTROUIPREFERENCES);
        // Without preferences the answer is an ID that is neither the service nor kInvalidClass,
        // so a missing interface cannot pass as "nothing stored".
        return preferences ? preferences->GetServiceID() : ClassID(1);
    }
    size_t CountAlerts(const std::string& part) const
    {
        size_t count = 0;
        for (const auto& alert : UI().Alerts())
            count += alert.message.find(part) != std::string::npos;
        return count;
    }
};

TEST_F(LoginWithBackEnd, ALogInNamesTheServiceInTheUIPreferences)
{
    // An invalid ID stands for the default service, and the preferences then hold that service's
    // real ID.
    EXPECT_TRUE(LoginWithProgress(kInvalidClass)) << "the default service";
    EXPECT_EQ(StoredService(), kVTGDocsRemoteServiceBoss);
    EXPECT_EQ(Sessions()->GetActiveAccount(kVTGDocsRemoteServiceBoss), WideString("user@example.test"));
    EXPECT_TRUE(EnsureLoggedIn(kVTGDocsRemoteServiceBoss, false, false));
    EXPECT_FALSE(EnsureLoggedIn(kVTGDocsRemoteServiceBoss, false, true)) << "forced: a new log-in is needed";
    EXPECT_TRUE(UI().Alerts().empty());
}

TEST_F(LoginWithBackEnd, ARefusedLogInIsShownOnceAsItsGlobalErrorAndStoresNothing)
{
    Drive({"login-mode", "refuse"});
    EXPECT_FALSE(LoginWithProgress(kVTGDocsRemoteServiceBoss));
    ASSERT_EQ(UI().Alerts().size(), 1u);
    // The quotes are empty because no account is stored before a first log-in succeeds.
    EXPECT_EQ(UI().Alerts()[0].message,
              "Could not log in to Google Docs as “”: The log-in was refused (code -32008).");
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << "shown, so no longer pending";
    EXPECT_EQ(StoredService(), kInvalidClass);
    EXPECT_TRUE(Sessions()->GetActiveAccount(kVTGDocsRemoteServiceBoss).IsEmpty());
}

TEST_F(LoginWithBackEnd, AHangingLogInTimesOutAfterItsLimitOfHostTimeAndACancelledOneSaysNothing)
{
    Drive({"login-mode", "timeout", "--wait-ms", "30000"});
    // Sleeps now move the host's clock, so the log-in limit passes in host time without the test
    // waiting that long.
    Platform::LetSleepsAdvanceDrivenClock(true);
    const uint64 start = Platform::GetTickCount64();
    EXPECT_FALSE(LoginWithProgress(kVTGDocsRemoteServiceBoss));
    const uint64 waited = Platform::GetTickCount64() - start;
    EXPECT_GE(waited, kVTUILoginTimeLimit);
    // The margin of a second leaves room for the last waiting step, so the log-in must end soon
    // after its limit.
    EXPECT_LT(waited, kVTUILoginTimeLimit + 1000);
    EXPECT_EQ(CountAlerts("did not finish in time"), 1u);

    // The cancel comes a second into the next attempt, well before the limit, so this log-in ends
    // by the cancel and not by another time-out.
    UI().CancelBarAfter(1000);
    EXPECT_FALSE(LoginWithProgress(kVTGDocsRemoteServiceBoss));
    // The one alert is still that of the time-out above.
    EXPECT_EQ(UI().Alerts().size(), 1u) << "a cancel is no error";
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    EXPECT_EQ(StoredService(), kInvalidClass);
}
} // namespace
