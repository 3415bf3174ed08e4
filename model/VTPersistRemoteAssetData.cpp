/*
 * Adds storage to the in-memory record: Set marks the object dirty before changing it, and
 * ReadWrite streams the record.
 */
#include "model/VTPersistRemoteAssetData.h"

#include "IDataBase.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "model/VTRemoteAssetStream.h"
#include "model/VeltroRegistrations.h"

void VTPersistRemoteAssetData::Set(const VTRemoteAsset& record)
{
    PreDirty(kVTPersistRemoteAssetDataImpl);
    VTRemoteAssetData::Set(record);
    InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
    if (subject)
        subject->Change(GetClass(this), IID_IVELTROREMOTEASSETDATA,
                        static_cast<IVeltroRemoteAssetData*>(this));
}

void VTPersistRemoteAssetData::ReadWrite(IPMStream* stream, ImplementationID)
{
    // A failed read leaves fRecord as it was; a successful one replaces it without a broadcast.
    ReadWriteRemoteAsset(stream, fRecord);
}

VT_REGISTER_PERSISTENT_IMPLEMENTATION(VTPersistRemoteAssetData, kVTPersistRemoteAssetDataImpl);
