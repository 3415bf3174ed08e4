#pragma once
#include "IPMUnknown.h"
#include "WideString.h"
#include "model/VeltroID.h"

// The registry of accounts and back-end sessions of the remote services, on the session
// workspace. Per (service, account): password, session ID and a remember flag; per service:
// the active account. Lookups answer references to the stored text (or to one empty text);
// callers copy what they keep. Changes come through the set-password and set-session-ID
// commands.
class IVeltroSessionManager : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROSESSIONMANAGER;

    // The row with this password, no session and remember off; no notification.
    virtual void SetPassword(ClassID service, const WideString& account, const WideString& password) = 0; // 3
    virtual const WideString& GetPassword(ClassID service, const WideString& account) const = 0;          // 4
    // Stores a log-in (a non-empty session ID) or a log-out (an empty one). A negative remember
    // keeps an existing row's password and flag; otherwise the flag is remember > 0. Another
    // account that was active loses its password and session. Signals the session-changed
    // responders and broadcasts when the service's active entry changed (set, moved or removed)
    // or a stored session ID did (the row's, or the one a take-over wiped).
    virtual void SetSession(ClassID service, const WideString& account, const WideString& password,
                            const WideString& sessionID, int32 remember) = 0;                     // 5
    virtual const WideString& GetSessionID(ClassID service, const WideString& account) const = 0; // 6
    virtual const WideString& GetActiveAccount(ClassID service) const = 0;                        // 7
    virtual const WideString& GetActiveSessionID(ClassID service) const = 0;                      // 8
    // The account of the first row (any service) with exactly this session ID.
    virtual const WideString& FindAccountBySessionID(const WideString& sessionID) const = 0; // 9
    // An empty account removes every row of every service; the active table stays.
    virtual void RemoveAccount(ClassID service, const WideString& account) = 0;      // 10
    virtual uint32 CountAccounts(ClassID service) const = 0;                         // 11
    virtual const WideString& GetNthAccount(ClassID service, int32 index) const = 0; // 12
    // Every active account whose row is not remembered loses its password, session and active
    // entry; an active entry without a row goes.
    virtual void ForgetUnremembered() = 0; // 13
    // True: removes every row. False: empties every password.
    virtual void ClearAccounts(bool removeRows) = 0; // 14
};
