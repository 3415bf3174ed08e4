/*
 * Wraps each change of the base class's data in the same steps: PreDirty, the change itself, then
 * Broadcast, so observers read the new values. Loading through ReadWrite sets the fields directly
 * and broadcasts nothing.
 */
#include "model/VTPersistUserData.h"

#include "IPMStream.h"
#include "IDataBase.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "model/StoredDataReading.h"
#include "model/VeltroRegistrations.h"

void VTPersistUserData::Broadcast()
{
    InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
    if (subject)
        subject->Change(GetClass(this), IID_IVELTROUSERDATA, static_cast<IVeltroUserData*>(this));
}

void VTPersistUserData::CopyFrom(const IVeltroUserData* other)
{
    PreDirty(kVTPersistUserDataImpl);
    VTUserData::CopyFrom(other);
    Broadcast();
}

void VTPersistUserData::Set(ClassID service, const WideString& account)
{
    PreDirty(kVTPersistUserDataImpl);
    VTUserData::Set(service, account);
    Broadcast();
}

void VTPersistUserData::SetServiceID(ClassID service)
{
    PreDirty(kVTPersistUserDataImpl);
    VTUserData::SetServiceID(service);
    Broadcast();
}

void VTPersistUserData::ReadWrite(IPMStream* stream, ImplementationID)
{
    // The transfer works on copies, so a read that fails midway leaves both fields as they were.
    // When writing, the copies are assigned back unchanged.
    ClassID service = fService;
    WideString account = fAccount;
    stream->XferID(service);
    account.ReadWrite(stream);
    if (stream->IsReading() && !IsStreamGood(stream))
        return;
    fService = service;
    fAccount = account;
}

VT_REGISTER_PERSISTENT_IMPLEMENTATION(VTPersistUserData, kVTPersistUserDataImpl);
