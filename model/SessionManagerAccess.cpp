/*
 * Queries the workspace of the execution context session and hands the result's reference to the
 * caller, who must release it.
 */
#include "model/SessionManagerAccess.h"

#include "ISession.h"
#include "InterfacePtr.h"
#include "model/IVeltroSessionManager.h"

IVeltroSessionManager* QuerySessionManager()
{
    ISession* session = GetExecutionContextSession();
    if (!session)
        return nil;
    InterfacePtr<IVeltroSessionManager> sessions(session->GetWorkspaceRef(), IID_IVELTROSESSIONMANAGER);
    return sessions.forget();
}
