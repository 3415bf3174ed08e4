#include "remote/GDocsSessions.h"

#include "ISession.h"
#include "InterfacePtr.h"
#include "model/IVeltroSessionManager.h"
#include "model/VeltroID.h"

namespace
{
InterfacePtr<IVeltroSessionManager> QuerySessions()
{
    ISession* session = GetExecutionContextSession();
    if (!session)
        return InterfacePtr<IVeltroSessionManager>();
    return InterfacePtr<IVeltroSessionManager>(session->GetWorkspaceRef(), IID_IVELTROSESSIONMANAGER);
}
} // namespace

WideString GetGDocsActiveSessionID()
{
    InterfacePtr<IVeltroSessionManager> sessions = QuerySessions();
    return sessions ? sessions->GetActiveSessionID(kVTGDocsRemoteServiceBoss) : WideString();
}

WideString GetGDocsActiveAccount()
{
    InterfacePtr<IVeltroSessionManager> sessions = QuerySessions();
    return sessions ? sessions->GetActiveAccount(kVTGDocsRemoteServiceBoss) : WideString();
}

WideString FindAccountOfSession(const WideString& sessionID)
{
    InterfacePtr<IVeltroSessionManager> sessions = QuerySessions();
    return sessions ? sessions->FindAccountBySessionID(sessionID) : WideString();
}
