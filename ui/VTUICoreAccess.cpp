/*
 * The session manager is read from the session's workspace, so without a session there is none;
 * forget() passes the InterfacePtr's reference to the caller instead of releasing it on return.
 */
#include "ui/VTUICoreAccess.h"

#include "ISession.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "model/IVeltroSessionManager.h"
#include "model/IVeltroUtils.h"

IVeltroUtils* QueryVeltroUtils()
{
    return static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS));
}

IVeltroSessionManager* QueryVeltroSessionManager()
{
    ISession* session = GetExecutionContextSession();
    if (!session)
        return nil;
    InterfacePtr<IVeltroSessionManager> sessions(session->GetWorkspaceRef(), IID_IVELTROSESSIONMANAGER);
    return sessions.forget();
}
