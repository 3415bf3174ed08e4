/*
 * Each lookup queries the session manager afresh and returns an empty text when there is none. The
 * active session and account are those of kVTGDocsRemoteServiceBoss, whereas the account search
 * goes by session ID alone and names no service.
 */
#include "remote/GDocsSessions.h"

#include "InterfacePtr.h"
#include "model/IVeltroSessionManager.h"
#include "model/SessionManagerAccess.h"
#include "model/VeltroID.h"

WideString GetGDocsActiveSessionID()
{
    InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
    return sessions ? sessions->GetActiveSessionID(kVTGDocsRemoteServiceBoss) : WideString();
}

WideString GetGDocsActiveAccount()
{
    InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
    return sessions ? sessions->GetActiveAccount(kVTGDocsRemoteServiceBoss) : WideString();
}

WideString FindAccountOfSession(const WideString& sessionID)
{
    InterfacePtr<IVeltroSessionManager> sessions(QuerySessionManager());
    return sessions ? sessions->FindAccountBySessionID(sessionID) : WideString();
}
