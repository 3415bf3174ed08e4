/*
 * Holds a service ID and a flag, either in memory only or persistently. The persistent class calls
 * PreDirty before handing each change to the base class, and the host saves and restores it
 * through ReadWrite.
 */
#include "ui/VTUIPreferences.h"

#include "IPMStream.h"
#include "ui/VeltroUIRegistrations.h"

void VTUIPreferences::CopyFrom(const IVeltroUIPreferences* other)
{
    if (!other)
        return;
    fServiceID = other->GetServiceID();
    fServiceFlag = other->GetServiceFlag();
}

void VTUIPersistPreferences::CopyFrom(const IVeltroUIPreferences* other)
{
    PreDirty(kVTUIPersistPreferencesImpl);
    VTUIPreferences::CopyFrom(other);
}

void VTUIPersistPreferences::SetServiceID(const ClassID& service)
{
    PreDirty(kVTUIPersistPreferencesImpl);
    VTUIPreferences::SetServiceID(service);
}

void VTUIPersistPreferences::SetServiceFlag(bool16 flag)
{
    PreDirty(kVTUIPersistPreferencesImpl);
    VTUIPreferences::SetServiceFlag(flag);
}

// The transfer goes through locals, so a stream that fails after the ID cannot leave a new service
// beside an old flag. When writing, the members just get their own values back.
void VTUIPersistPreferences::ReadWrite(IPMStream* stream, ImplementationID)
{
    ClassID service = fServiceID;
    bool16 flag = fServiceFlag;
    stream->XferID(service);
    stream->XferBool(flag);
    if (stream->IsReading() && stream->GetStreamState() != IPMStream::kStreamStateGood)
        return;
    fServiceID = service;
    fServiceFlag = flag;
}

VTUI_REGISTER_IMPLEMENTATION(VTUIPreferences, kVTUIPreferencesImpl);
VTUI_REGISTER_PERSISTENT_IMPLEMENTATION(VTUIPersistPreferences, kVTUIPersistPreferencesImpl);
