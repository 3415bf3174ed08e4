/*
 * Keeps two sorted tables, session rows keyed by service and account and one active account per
 * service, and streams both. Lookups by key are binary searches, so new rows go in where the
 * search stopped, and reading ends with Normalise. The public editing methods call PreDirty before
 * their first change; helpers such as UpsertRow and SetActive leave that to them. Only SetSession
 * broadcasts: it updates the row, empties the row of the account it displaces, settles the active
 * entry and then calls Notify.
 */
#include "model/VTPersistSessionManager.h"

#include <algorithm>

#include "IObjectModel.h"
#include "IPMStream.h"
#include "ISession.h"
#include "ISignalMgr.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "model/StoredDataReading.h"
#include "model/VTProtectedCredential.h"
#include "model/VeltroRegistrations.h"

namespace
{
// The first row that is not before the key.
template <class Rows> auto SessionRowFor(Rows& rows, ClassID service, const WideString& account)
{
    // The key holds a pointer to the account, so a search copies no string. The comparison must
    // match the order Normalise sorts by, or rows would be missed.
    return std::lower_bound(rows.begin(), rows.end(), std::make_pair(service, &account),
                            [](const VTSessionRecord& row, const std::pair<ClassID, const WideString*>& key)
                            { return VTSessionKeyLess(row.service, row.account, key.first, *key.second); });
}

// Also gives the place where a missing service is to be inserted.
template <class Rows> auto ActiveRowFor(Rows& rows, ClassID service)
{
    return std::lower_bound(rows.begin(), rows.end(), service,
                            [](const VTActiveAccountRecord& row, ClassID key) { return row.service < key; });
}

// Serves both directions, so moving or adding a field here changes the stored form.
void XferSessionRow(IPMStream* stream, VTSessionRecord& row)
{
    stream->XferID(row.service);
    row.account.ReadWrite(stream);
    row.password.ReadWrite(stream);
    row.sessionID.ReadWrite(stream);
    stream->XferBool(row.remember);
}

void XferActiveRow(IPMStream* stream, VTActiveAccountRecord& row)
{
    stream->XferID(row.service);
    row.account.ReadWrite(stream);
}
} // namespace

VTSessionRecord* VTPersistSessionManager::FindRow(ClassID service, const WideString& account)
{
    return const_cast<VTSessionRecord*>(
        static_cast<const VTPersistSessionManager*>(this)->FindRow(service, account));
}

const VTSessionRecord* VTPersistSessionManager::FindRow(ClassID service, const WideString& account) const
{
    const auto it = SessionRowFor(fSessions, service, account);
    // The search also stops at the next larger key: with rows for a and c, looking for b lands on
    // c, so both parts of the key are compared again.
    return it != fSessions.end() && it->service == service && it->account == account ? &*it : nullptr;
}

// The reference points into fSessions and holds only until the next insertion or removal there.
VTSessionRecord& VTPersistSessionManager::UpsertRow(ClassID service, const WideString& account)
{
    const auto it = SessionRowFor(fSessions, service, account);
    if (it != fSessions.end() && it->service == service && it->account == account)
        return *it;
    VTSessionRecord row;
    row.service = service;
    row.account = account;
    return *fSessions.insert(it, row);
}

VTActiveAccountRecord* VTPersistSessionManager::FindActive(ClassID service)
{
    return const_cast<VTActiveAccountRecord*>(
        static_cast<const VTPersistSessionManager*>(this)->FindActive(service));
}

const VTActiveAccountRecord* VTPersistSessionManager::FindActive(ClassID service) const
{
    const auto it = ActiveRowFor(fActive, service);
    return it != fActive.end() && it->service == service ? &*it : nullptr;
}

void VTPersistSessionManager::SetActive(ClassID service, const WideString& account)
{
    const auto it = ActiveRowFor(fActive, service);
    if (it != fActive.end() && it->service == service)
        it->account = account;
    else
        fActive.insert(it, VTActiveAccountRecord{service, account});
}

void VTPersistSessionManager::RemoveActive(ClassID service)
{
    fActive.erase(std::remove_if(fActive.begin(), fActive.end(),
                                 [service](const VTActiveAccountRecord& row)
                                 { return row.service == service; }),
                  fActive.end());
}

// Replaces the password and drops the row's session ID and remember flag with it. The active entry
// stays as it is and nothing is broadcast.
void VTPersistSessionManager::SetPassword(ClassID service, const WideString& account,
                                          const WideString& password)
{
    PreDirty(kVTPersistSessionManagerImpl);
    VTSessionRecord& row = UpsertRow(service, account);
    row.password.Set(password);
    row.sessionID.Clear();
    row.remember = kFalse;
}

// A missing row and a password that could not be opened both read as empty. The reference points
// into the table or at fEmpty, so it must not be kept across changes to the registry.
const WideString& VTPersistSessionManager::GetPassword(ClassID service, const WideString& account) const
{
    const VTSessionRecord* row = FindRow(service, account);
    return row ? row->password.Value() : fEmpty;
}

// A remember above 0 stores the password and sets the flag, 0 stores the password and clears the
// flag, and a negative value leaves both as they are. For an account without a row, a negative
// value acts like 0.
void VTPersistSessionManager::SetSession(ClassID service, const WideString& account,
                                         const WideString& password, const WideString& sessionID,
                                         int32 remember)
{
    const VTSessionRecord* existing = FindRow(service, account);
    // A relog-in keeps the stored password as it is, even one that could not be opened.
    const bool keepStored = existing && remember < 0;
    // Compared before the row changes. A stored ID that could not be opened never counts as equal,
    // so it is reported as changed; a new row counts only when its ID is not empty.
    bool sessionChanged = existing ? !existing->sessionID.Holds(sessionID) : !sessionID.IsEmpty();

    PreDirty(kVTPersistSessionManagerImpl);
    // An insertion may move the rows, so existing is not used from here on.
    VTSessionRecord& row = UpsertRow(service, account);
    if (!keepStored)
    {
        row.password.Set(password);
        row.remember = remember > 0 ? kTrue : kFalse;
    }
    row.sessionID.Set(sessionID);
    const bool hasPassword = row.password.IsStored();

    // Observers act on the active account: every change of the entry is announced, its removal
    // and a password-only take-over included.
    const VTActiveAccountRecord* active = FindActive(service);
    const bool hadActive = active != nullptr;
    // A copy, because SetActive may overwrite this entry before the comparison further down.
    const WideString previousActive = hadActive ? active->account : WideString();
    // The displaced account stays listed with an empty row. If x is active and y logs in, a
    // session ID stored for x makes sessionChanged true even when y's own ID is unchanged.
    if (hadActive && previousActive != account)
        if (VTSessionRecord* previous = FindRow(service, previousActive))
        {
            sessionChanged = sessionChanged || previous->sessionID.IsStored();
            previous->password.Clear();
            previous->sessionID.Clear();
            previous->remember = kFalse;
        }
    // A session ID or a stored password is enough to be active, even a password that could not be
    // opened. With neither, the service has no active account.
    if (!sessionID.IsEmpty() || hasPassword)
        SetActive(service, account);
    else
        RemoveActive(service);
    const VTActiveAccountRecord* now = FindActive(service);
    // No entry before and y now gives true, x then y gives true, and x then x gives false.
    const bool activeChanged = hadActive != (now != nullptr) || (now && now->account != previousActive);

    Notify(activeChanged, sessionChanged);
}

// Called once the tables are final, since observers may read them during these calls.
void VTPersistSessionManager::Notify(bool activeChanged, bool sessionChanged)
{
    if (!activeChanged && !sessionChanged)
        return;
    // Responders are signalled before the workspace's observers. The two ways are independent:
    // without a model or signal object the broadcast still goes out.
    if (IObjectModel* model = GetObjectModelInstance())
    {
        InterfacePtr<ISignalMgr> signal(
            static_cast<ISignalMgr*>(model->CreateObject(kVTSessionChangedSignalBoss, IID_ISIGNALMGR)));
        if (signal)
            signal->SignalResponders(kVTSessionChangedSignalResponderService, 0);
    }
    ISession* session = GetExecutionContextSession();
    InterfacePtr<ISubject> subject(session ? session->GetWorkspaceRef() : UIDRef(), IID_ISUBJECT);
    if (!subject)
        return;
    // The change data travels as an untyped pointer, so it is converted to the interface first;
    // observers must cast it back to that same type.
    auto* changedBy = static_cast<IVeltroSessionManager*>(this);
    if (activeChanged)
        subject->Change(ClassID(0), IID_IVTACTIVEACCOUNTPROTOCOL, changedBy);
    // Sent for either kind of change. A switch of account gives both messages, a new session ID
    // for the same account only this one.
    subject->Change(ClassID(0), IID_IVTSESSIONPROTOCOL, changedBy);
}

const WideString& VTPersistSessionManager::GetSessionID(ClassID service, const WideString& account) const
{
    const VTSessionRecord* row = FindRow(service, account);
    return row ? row->sessionID.Value() : fEmpty;
}

const WideString& VTPersistSessionManager::GetActiveAccount(ClassID service) const
{
    const VTActiveAccountRecord* active = FindActive(service);
    return active ? active->account : fEmpty;
}

const WideString& VTPersistSessionManager::GetActiveSessionID(ClassID service) const
{
    const IVeltroSessionManager* self = this;
    return self->GetSessionID(service, self->GetActiveAccount(service));
}

// Looks at the rows one by one, as they are not sorted by session ID. An ID that could not be
// opened matches nothing.
const WideString& VTPersistSessionManager::FindAccountBySessionID(const WideString& sessionID) const
{
    for (const VTSessionRecord& row : fSessions)
        if (row.sessionID.Holds(sessionID))
            return row.account;
    return fEmpty;
}

void VTPersistSessionManager::RemoveAccount(ClassID service, const WideString& account)
{
    // An empty account clears the whole table, rows of other services included.
    if (account.IsEmpty())
    {
        if (fSessions.empty())
            return;
        PreDirty(kVTPersistSessionManagerImpl);
        fSessions.clear();
        return;
    }
    const VTSessionRecord* row = FindRow(service, account);
    if (!row)
        return;
    PreDirty(kVTPersistSessionManagerImpl);
    // The pointer is turned back into an index: for the third row the difference is 2.
    fSessions.erase(fSessions.begin() + (row - fSessions.data()));
}

uint32 VTPersistSessionManager::CountAccounts(ClassID service) const
{
    return static_cast<uint32>(std::count_if(fSessions.begin(), fSessions.end(),
                                             [service](const VTSessionRecord& row)
                                             { return row.service == service; }));
}

// The index counts only the service's own rows, in account order. With index 1 and accounts a and
// b, a is passed over as the index drops to 0, and b is returned.
const WideString& VTPersistSessionManager::GetNthAccount(ClassID service, int32 index) const
{
    if (index < 0)
        return fEmpty;
    for (const VTSessionRecord& row : fSessions)
        if (row.service == service && index-- == 0)
            return row.account;
    return fEmpty;
}

// Ends each active entry whose row is missing or lacks the remember flag, and empties that row
// without removing it. Accounts that are not active are not looked at, and nothing is broadcast.
void VTPersistSessionManager::ForgetUnremembered()
{
    bool marked = false;
    // PreDirty runs once, before the first change, and not at all when each active account is
    // remembered.
    auto mark = [&]
    {
        if (!marked)
            PreDirty(kVTPersistSessionManagerImpl);
        marked = true;
    };
    // The index moves only past entries that are kept, because erasing one brings its successor to
    // the same index.
    for (size_t i = 0; i < fActive.size();)
    {
        VTSessionRecord* row = FindRow(fActive[i].service, fActive[i].account);
        if (row && row->remember)
        {
            ++i;
            continue;
        }
        mark();
        if (row)
        {
            row->password.Clear();
            row->sessionID.Clear();
            row->remember = kFalse;
        }
        fActive.erase(fActive.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Removes the session rows, or only their passwords, leaving session IDs and flags. The active
// table is not touched either way.
void VTPersistSessionManager::ClearAccounts(bool removeRows)
{
    if (removeRows)
    {
        if (fSessions.empty())
            return;
        PreDirty(kVTPersistSessionManagerImpl);
        fSessions.clear();
        return;
    }
    // Passwords that could not be opened count as stored, so they are cleared too.
    const bool anyPassword = std::any_of(fSessions.begin(), fSessions.end(),
                                         [](const VTSessionRecord& row) { return row.password.IsStored(); });
    if (!anyPassword)
        return;
    PreDirty(kVTPersistSessionManagerImpl);
    for (VTSessionRecord& row : fSessions)
        row.password.Clear();
}

// Only neighbouring duplicates are dropped, hence the sort first, and a stable sort lets the first
// stored win: y1, x, y2 becomes x, y1, y2 and then x, y1.
void VTPersistSessionManager::Normalise()
{
    std::stable_sort(fSessions.begin(), fSessions.end(),
                     [](const VTSessionRecord& a, const VTSessionRecord& b)
                     { return VTSessionKeyLess(a.service, a.account, b.service, b.account); });
    fSessions.erase(std::unique(fSessions.begin(), fSessions.end(),
                                [](const VTSessionRecord& a, const VTSessionRecord& b)
                                { return a.service == b.service && a.account == b.account; }),
                    fSessions.end());
    std::stable_sort(fActive.begin(), fActive.end(),
                     [](const VTActiveAccountRecord& a, const VTActiveAccountRecord& b)
                     { return a.service < b.service; });
    fActive.erase(std::unique(fActive.begin(), fActive.end(),
                              [](const VTActiveAccountRecord& a, const VTActiveAccountRecord& b)
                              { return a.service == b.service; }),
                  fActive.end());
}

void VTPersistSessionManager::ReadWrite(IPMStream* stream, ImplementationID)
{
    if (stream->IsWriting())
    {
        int32 count = static_cast<int32>(fSessions.size());
        stream->XferInt32(count);
        for (VTSessionRecord& row : fSessions)
            XferSessionRow(stream, row);
        int32 activeCount = static_cast<int32>(fActive.size());
        stream->XferInt32(activeCount);
        for (VTActiveAccountRecord& row : fActive)
            XferActiveRow(stream, row);
        return;
    }
    // Rows are taken while the stream delivers them: a count larger than the data allocates
    // nothing, and the rows before damage are kept.
    fSessions.clear();
    fActive.clear();
    int32 count = 0;
    stream->XferInt32(count);
    bool sound = IsStreamGood(stream) && count >= 0;
    for (int32 i = 0; sound && i < count; ++i)
    {
        VTSessionRecord row;
        XferSessionRow(stream, row);
        // Checked before the row is added, so a half-read row never enters the table.
        sound = IsStreamGood(stream);
        if (sound)
        {
            row.remember = row.remember ? kTrue : kFalse;
            fSessions.push_back(std::move(row));
        }
    }
    // After damage among the session rows the place of the active count is unknown, so it is not
    // read.
    if (sound)
    {
        int32 activeCount = 0;
        stream->XferInt32(activeCount);
        sound = IsStreamGood(stream) && activeCount >= 0;
        for (int32 i = 0; sound && i < activeCount; ++i)
        {
            VTActiveAccountRecord row;
            XferActiveRow(stream, row);
            sound = IsStreamGood(stream);
            if (sound)
                fActive.push_back(std::move(row));
        }
    }
    // Needed after a damaged read too, as the rows kept must be in order for the searches.
    Normalise();
}

VT_REGISTER_PERSISTENT_IMPLEMENTATION(VTPersistSessionManager, kVTPersistSessionManagerImpl);
