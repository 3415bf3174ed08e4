// The core's utilities as the UI reaches them: service lookups, the session store and the
// reporting of a failed remote-service call.
#include "UIFixture.h"

#include "URI.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "model/VeltroID.h"
#include "remote/IVeltroRemoteService.h"

namespace
{
const WideString kAnn("ann@example.test");

// Starts the host with the core library but logs nobody in; each test that needs an account stores
// or opens its own session.
class Utilities : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost();
    }
    // Lets the service build the address, so the tests do not depend on its exact form. The name
    // "Plan" and the web address given here come back as the first two parameters of the error
    // text.
    URI LinkURI()
    {
        InterfacePtr<IVeltroRemoteService> service(Utils()->QueryRemoteServiceByID(kVTGDocsRemoteServiceBoss));
        URI uri;
        const std::string path = "document:abc";
        const std::string url = "https://docs.google.com/document/d/abc/edit";
        service->BuildURI(uri, kAnn, WideString("Plan"), &path, &url);
        return uri;
    }
};

// The lookups do not fail loudly: an unknown name gives kInvalidClass, an unknown ID a null
// interface or an empty name. With one service, index 0 is the only valid one, so index 1 already
// lies past the end.
TEST_F(Utilities, ServicesAreFoundByIndexIDAndTranslatedName)
{
    InterfacePtr<IVeltroUtils> utils = Utils();
    ASSERT_TRUE(utils);
    EXPECT_EQ(utils->CountRemoteServices(), 1);
    EXPECT_EQ(utils->GetDefaultRemoteServiceID(), kVTGDocsRemoteServiceBoss);
    EXPECT_EQ(utils->FindRemoteServiceID(PMString("Google Docs")), kVTGDocsRemoteServiceBoss);
    EXPECT_EQ(utils->FindRemoteServiceID(PMString("1399GOOG")), kVTGDocsRemoteServiceBoss) << "a key, translated";
    EXPECT_EQ(utils->FindRemoteServiceID(PMString("Dropbox")), kInvalidClass);
    EXPECT_EQ(InterfacePtr<IVeltroRemoteService>(utils->QueryRemoteServiceByID(kInvalidClass)).get(), nullptr);
    EXPECT_EQ(InterfacePtr<IVeltroRemoteService>(utils->QueryRemoteService(1)).get(), nullptr);
    EXPECT_TRUE(utils->GetRemoteServiceName(ClassID(0x7E0000)).IsEmpty());
    EXPECT_NE(InterfacePtr<IVeltroRemoteService>(utils->QueryRemoteServiceForURI(LinkURI())).get(), nullptr);
    EXPECT_EQ(utils->IsVeltroLink(UIDRef()), kFalse) << "link tests wait for their part";
}

TEST_F(Utilities, ReportServiceErrorFillsItsParametersAndFallsBackForTheReason)
{
    InterfacePtr<IVeltroUtils> utils = Utils();
    ASSERT_EQ(utils->StoreLogin(kVTGDocsRemoteServiceBoss, kAnn, WideString(), WideString("s1"), 1), kSuccess);
    // Not a key of the string table, so it serves as its own text and shows each parameter in its
    // place: name, web address, service, reason, code and account.
    const PMString key("^1|^2|^3|^4|^5|^6");
    const std::string head = "Plan|https://docs.google.com/document/d/abc/edit|Google Docs|";
    // The reason is the status message, without a closing mark such as " [-32000]" if the number
    // in it equals the status; with status 5, "Odd [6]" stays whole. An empty message falls back
    // to the plug-in's own text for the code, or else to the general phrase. Status -1 is printed
    // as 0, and 1284354 is the decimal form of kVTUnexpectedReplyError.
    struct Case
    {
        const char* what;
        int32 status;
        const char* message;
        const char* expected; // after the head
    } cases[] = {
        {"nothing recorded: unexpected error and the digit 0", -1, "", "an unexpected error occurred|0|ann@example.test"},
        {"the message as reason", -32000, "Server busy", "Server busy|-32000|ann@example.test"},
        {"its code mark is cut, blank included", -32000, "Server busy [-32000]", "Server busy|-32000|ann@example.test"},
        {"only the last mark counts", -7, "Bad [-7] thing [-7]", "Bad [-7] thing|-7|ann@example.test"},
        {"another code's mark stays", 5, "Odd [6]", "Odd [6]|5|ann@example.test"},
        {"a plug-in code's own text, quoted", kVTUnexpectedReplyError, "",
         "\"The remote service sent an unexpected reply.\"|1284354|ann@example.test"},
        {"a small code never uses the host's text", 100, "", "an unexpected error occurred|100|ann@example.test"},
    };
    for (const Case& c : cases)
    {
        RLRemoteServiceStatus status;
        status.code = c.status;
        status.message.SetCString(c.message);
        ErrorUtils::PMClearGlobalError();
        // The 7 is the caller's own error code: it is returned and set as the global error
        // whatever the status was, while the status appears only in the text.
        EXPECT_EQ(utils->ReportServiceError(7, key, LinkURI(), status), 7) << c.what;
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), 7) << c.what;
        EXPECT_EQ(GlobalErrorText(), head + c.expected) << c.what;
    }
}

// For these outcomes the caller's code 7 gives way to a more telling one. Status -3 and 2 both
// become kCancel, and -4 becomes the time-out. In the last row the address belongs to no service,
// and that decides the result although status 5 alone would have been reported as 7.
TEST_F(Utilities, ReportServiceErrorGivesCancelTimeOutAndNoLogInTheirOwnCodes)
{
    InterfacePtr<IVeltroUtils> utils = Utils();
    URI foreign;
    foreign.SetURI(WideString("https://example.test/doc"));
    const struct
    {
        int32 status;
        bool serviceURI;
        ErrorCode expected;
    } cases[] = {
        {kVTNotLoggedInError, true, kVTNotLoggedInError},
        {-3, true, kCancel},
        {2, true, kCancel},
        {-4, true, kVTTimedOutError},
        {5, false, kVTNoRemoteServiceError},
    };
    for (const auto& c : cases)
    {
        RLRemoteServiceStatus status;
        status.code = c.status;
        ErrorUtils::PMClearGlobalError();
        EXPECT_EQ(utils->ReportServiceError(7, PMString("key"), c.serviceURI ? LinkURI() : foreign, status), c.expected)
            << c.status;
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), c.expected) << c.status;
    }
}

// Follows one account through its states. Logging out with an empty name means the active account
// and ends the session but keeps the password; naming the account removes the password and the
// active account too. Each later step needs a new StoreLogin, because the log-out before it ended
// the session.
TEST_F(Utilities, TheSessionStoreKeepsOrDropsPasswordsAsLogOutAndLogInSay)
{
    InterfacePtr<IVeltroUtils> utils = Utils();
    const ClassID service = kVTGDocsRemoteServiceBoss;
    RLRemoteServiceProgress status;
    EXPECT_FALSE(utils->EnsureSession(status, service)) << "no active account";
    // Without an account there is nothing to ask the back end, and the code stays at -1, the value
    // for nothing recorded.
    EXPECT_EQ(status.code, -1);

    ASSERT_EQ(utils->StoreLogin(service, kAnn, WideString("pw"), WideString("s1"), 1), kSuccess);
    EXPECT_EQ(utils->StorePassword(service, kAnn, WideString("pw")), kSuccess) << "stored already";
    EXPECT_TRUE(utils->HasSession(service, kAnn));
    EXPECT_TRUE(utils->Logout(service, WideString()));
    EXPECT_EQ(Sessions()->GetPassword(service, kAnn), WideString("pw")) << "the active account keeps it";
    EXPECT_FALSE(utils->HasSession(service, kAnn));

    ASSERT_EQ(utils->StoreLogin(service, kAnn, WideString("pw"), WideString("s2"), 1), kSuccess);
    EXPECT_TRUE(utils->Logout(service, kAnn));
    EXPECT_TRUE(Sessions()->GetPassword(service, kAnn).IsEmpty()) << "a named account loses it";
    EXPECT_TRUE(Sessions()->GetActiveAccount(service).IsEmpty());
    // An unknown service has no session to end, so the call reports false.
    EXPECT_FALSE(utils->Logout(kInvalidClass, kAnn));

    // A session without a password cannot be renewed: it is ended.
    ASSERT_EQ(utils->StoreLogin(service, kAnn, WideString(), WideString("s3"), 1), kSuccess);
    EXPECT_FALSE(utils->EnsureSession(status, service));
    EXPECT_FALSE(utils->HasSession(service, kAnn));
}

TEST_F(Utilities, ALogInWithoutPasswordIsRememberedAcrossARestart)
{
    InterfacePtr<IVeltroUtils> utils = Utils();
    RLRemoteServiceProgress status;
    WideString account;
    // The account goes in empty and is filled by the log-in, so its value can be compared only
    // afterwards.
    ASSERT_TRUE(utils->Login(status, kVTGDocsRemoteServiceBoss, account, WideString(), kFalse)) << status.code;
    EXPECT_EQ(account, WideString("user@example.test")) << "the back end names the account";
    // Clears accounts that are not to be remembered; this one must survive both that and the
    // restart below.
    Sessions()->ForgetUnremembered();
    EXPECT_EQ(Sessions()->GetActiveAccount(kVTGDocsRemoteServiceBoss), account);
    // Lets go of the utilities before the restart, since the host they come from is stopped there.
    // Afterwards Utils() fetches them from the new host.
    utils = InterfacePtr<IVeltroUtils>();
    RestartHost();
    EXPECT_TRUE(Utils()->HasSession(kVTGDocsRemoteServiceBoss, account));
    EXPECT_FALSE(Utils()->Login(status, kInvalidClass, account, WideString(), kTrue));
}
} // namespace
