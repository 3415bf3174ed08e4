#pragma once
#include <vector>

#include "CPMUnknown.h"
#include "model/IVeltroSessionManager.h"
#include "model/VTSessionRecord.h"

class IPMStream;

// The session registry on the session workspace; persistent.
//
// Stream form (no version): n (int32), n session rows (service as a class ID, account,
// password, session ID, remember bool16), m (int32), m active rows (service, account). Accounts
// are the host's WideString form; passwords and session IDs their protected form
// (VTProtectedCredential.h).
class VTPersistSessionManager final : public CPMUnknown<IVeltroSessionManager>
{
public:
    explicit VTPersistSessionManager(IPMUnknown* boss) : CPMUnknown<IVeltroSessionManager>(boss) {}

    void SetPassword(ClassID service, const WideString& account, const WideString& password) override;
    const WideString& GetPassword(ClassID service, const WideString& account) const override;
    void SetSession(ClassID service, const WideString& account, const WideString& password,
                    const WideString& sessionID, int32 remember) override;
    const WideString& GetSessionID(ClassID service, const WideString& account) const override;
    const WideString& GetActiveAccount(ClassID service) const override;
    const WideString& GetActiveSessionID(ClassID service) const override;
    const WideString& FindAccountBySessionID(const WideString& sessionID) const override;
    void RemoveAccount(ClassID service, const WideString& account) override;
    uint32 CountAccounts(ClassID service) const override;
    const WideString& GetNthAccount(ClassID service, int32 index) const override;
    void ForgetUnremembered() override;
    void ClearAccounts(bool removeRows) override;

    void ReadWrite(IPMStream* stream, ImplementationID id);

    const std::vector<VTSessionRecord>& Sessions() const { return fSessions; }
    const std::vector<VTActiveAccountRecord>& ActiveAccounts() const { return fActive; }

private:
    // The row of the key, or nullptr (a binary search: the table is sorted).
    VTSessionRecord* FindRow(ClassID service, const WideString& account);
    const VTSessionRecord* FindRow(ClassID service, const WideString& account) const;
    // The row of the key, inserted at its sorted place when missing.
    VTSessionRecord& UpsertRow(ClassID service, const WideString& account);
    VTActiveAccountRecord* FindActive(ClassID service);
    const VTActiveAccountRecord* FindActive(ClassID service) const;
    void SetActive(ClassID service, const WideString& account);
    void RemoveActive(ClassID service);
    void Notify(bool activeChanged, bool sessionChanged);
    // After reading: sorted, one row per key (the first stored), one active row per service.
    void Normalise();

    std::vector<VTSessionRecord> fSessions;
    std::vector<VTActiveAccountRecord> fActive;
    const WideString fEmpty;
};
