/*
 * Runs log-ins for the UI and turns their outcome into preferences or a global error.
 * EnsureLoggedIn judges the existing session first and hands over to LoginWithProgress only when
 * it may. LoginWithProgress runs the back end's log-in under a bar, stores the service on success
 * and otherwise leaves the wording to ReportLoginFailure, apart from time-outs and cancels. The
 * global error is set while the bar is open and shown after it has closed.
 */
#include "ui/VTUILoginFlow.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IApplication.h"
#include "ICommand.h"
#include "ISession.h"
#include "IWindow.h"
#include "InterfacePtr.h"
#include "StringUtils.h"
#include "URI.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUtils.h"
#include "remote/IVeltroRemoteService.h"
#include "ui/IVeltroUIPreferences.h"
#include "ui/VTUICoreAccess.h"
#include "ui/VTUIProgressBars.h"
#include "ui/VTUIWindowHelpers.h"
#include "ui/VeltroUIID.h"
#include "workflows/ServiceErrorText.h"

namespace
{
constexpr int32 kLoginRefusedCode = -32008;
constexpr int32 kLoginTimeoutCode = -32001;

// An invalid class comes back unchanged when there are no utilities to ask, so callers have to
// check the utilities themselves.
ClassID ServiceOrDefault(ClassID service, IVeltroUtils* utils)
{
    return service.IsValid() || !utils ? service : utils->GetDefaultRemoteServiceID();
}

// The title is joined from a translated prefix, the service's translated name and a translated
// suffix, then marked as finished so that the whole is not taken for a key.
PMString LoginBarTitle(IVeltroUtils* utils, ClassID service)
{
    PMString name(utils->GetRemoteServiceName(service));
    name.Translate();
    PMString title(kVTUILoginTitlePrefixKey, PMString::kTranslateDuringCall);
    title.Append(name);
    title.Append(PMString(kVTUILoginTitleSuffixKey, PMString::kTranslateDuringCall));
    title.SetTranslatable(kFalse);
    return title;
}

// After a log-in: the session's UI preferences name the service.
bool StoreLoggedInService(ClassID service)
{
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kVTUISetPrefsCmdBoss));
    InterfacePtr<IVeltroUIPreferences> preferences(command, IID_IVELTROUIPREFERENCES);
    if (!command || !preferences)
        return false;
    preferences->SetServiceID(service);
    preferences->SetServiceFlag(kTrue);
    return CmdUtils::ProcessCommand(command) == kSuccess;
}

void BringMainWindowToFront()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
    InterfacePtr<IMainWindow> mainWindow(application, IID_IMAINWINDOW);
    BringWindowToFront(mainWindow);
}

ErrorCode SetGlobalError(ErrorCode code)
{
    ErrorUtils::PMSetGlobalErrorCode(code);
    return code;
}
} // namespace

bool EnsureLoggedIn(ClassID service, bool allowLogIn, bool forceLogIn)
{
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    const ClassID serviceID = ServiceOrDefault(service, utils);
    InterfacePtr<IVeltroSessionManager> sessions(QueryVeltroSessionManager());
    if (!utils || !sessions || !serviceID.IsValid())
        return false;
    const WideString account = sessions->GetActiveAccount(serviceID);
    bool loggedIn = false;
    // An active account alone is not enough: without a running session the user counts as logged
    // out.
    if (!account.IsEmpty() && utils->HasSession(serviceID, account))
    {
        if (!sessions->GetPassword(serviceID, account).IsEmpty())
            loggedIn = utils->Logout(serviceID, account) ? false : !forceLogIn;
        else
            loggedIn = !forceLogIn;
    }
    // The active account is read again because the copy above dates from before the log-in, which
    // may have been for another user.
    if (!loggedIn && allowLogIn && LoginWithProgress(serviceID))
        loggedIn = !sessions->GetActiveAccount(serviceID).IsEmpty();
    return loggedIn;
}

bool LoginWithProgress(ClassID service)
{
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    if (!utils)
        return false;
    const ClassID serviceID = ServiceOrDefault(service, utils);
    bool loggedIn = false;
    {
        VTUIRemoteServiceLoginProgressBar bar(LoginBarTitle(utils, serviceID));
        WideString account;
        if (utils->Login(bar, serviceID, account, WideString(), kTrue))
            loggedIn = StoreLoggedInService(serviceID);
        else if (bar.code == kVTUITimedOutStatus)
        {
            const PMString message(kVTUILoginTimedOutKey, PMString::kTranslateDuringCall);
            ErrorUtils::PMSetGlobalErrorCode(kFailure, &message);
        }
        else if (!bar.IsCancelled())
            ReportLoginFailure(kVTUILoginFailedKey, serviceID, bar);
    }
    ShowGlobalError();
    BringMainWindowToFront();
    return loggedIn;
}

ErrorCode ReportLoginFailure(const char* key, ClassID service, const RLRemoteServiceStatus& status)
{
    PMString reason(status.message);
    // Used for the comparisons only; the digits in the message and the returned code come from the
    // raw status.
    const int32 code = status.code == kRemoteServiceNoStatus ? 0 : status.code;
    // The first two cases only supply a text when the service sent none, and go on to build the
    // message. The three after them return at once with a code alone. A refusal that came with its
    // own text matches no case and keeps that text.
    if (code == kLoginRefusedCode && reason.IsEmpty())
        reason.SetKey(kVTUILoginRefusedKey);
    else if (code == kLoginTimeoutCode && reason.IsEmpty())
        reason.SetKey(kVTUILoginTimeoutKey);
    else if (code == kVTUITimedOutStatus)
        return SetGlobalError(kVTTimedOutError);
    else if (code == kVTUICancelledStatus)
        return SetGlobalError(kCancel);
    else if (code == kVTNotLoggedInError)
        return SetGlobalError(kVTNotLoggedInError);
    if (reason.IsEmpty())
        reason.SetKey(kVTUIUnexpectedErrorKey);
    reason.Translate();
    reason.SetTranslatable(kFalse);

    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    InterfacePtr<IVeltroRemoteService> remote(utils ? utils->QueryRemoteServiceByID(service) : nil);
    // The message needs the service's name and account, so an unknown service is reported by its
    // own code instead.
    if (!remote)
        return SetGlobalError(kVTNoRemoteServiceError);
    PMString message(key, PMString::kTranslateDuringCall);
    PMString serviceName(remote->GetServiceName());
    serviceName.Translate();
    PMString account;
    remote->GetAccountName(account, URI());
    account.SetTranslatable(kFalse);
    // The parameters fill the placeholders in this order, service as ^1 through code as ^4, so the
    // message has to be translated before they are replaced.
    StringUtils::ReplaceStringParameters(&message, serviceName, account, reason, StatusCodeDigits(status.code));
    message.SetTranslatable(kFalse);
    // A status of 300 is returned as 300, while -32008 lies below 256 and becomes kFailure; its
    // number then survives only in the message.
    const ErrorCode result = status.code >= 256 ? status.code : kFailure;
    ErrorUtils::PMSetGlobalErrorCode(result, &message);
    return result;
}
