/*
 * Keeps a workspace's preferences in its database. The base class holds the values; each setter
 * here calls PreDirty first, so that the host knows of the change before it happens. An object
 * outside the session workspace starts with the session's values, and ReadWrite then replaces what
 * a sound stored record supplies.
 */
#include "model/VeltroPersistPrefs.h"

#include "IDataBase.h"
#include "IPMStream.h"
#include "InterfacePtr.h"
#include "PreferenceUtils.h"
#include "model/StoredDataReading.h"
#include "model/VeltroRegistrations.h"

namespace
{
bool IsFlag(bool16 value)
{
    return value == kFalse || value == kTrue;
}
} // namespace

VeltroPersistPrefs::VeltroPersistPrefs(IPMUnknown* boss) : VeltroPreferences(boss)
{
    // The session workspace is the source of the defaults, so it keeps those of the base class.
    if (GetClass(boss) == kWorkspaceBoss)
        return;
    InterfacePtr<IVeltroPreferences> session(QuerySessionPreferences<IVeltroPreferences>());
    // The qualified call skips the override below, so filling a new object does not mark it as
    // changed.
    if (session && session.get() != this)
        VeltroPreferences::CopyFrom(session);
}

void VeltroPersistPrefs::CopyFrom(const IVeltroPreferences* other)
{
    PreDirty(kVeltroPersistPrefsImpl);
    VeltroPreferences::CopyFrom(other);
}

void VeltroPersistPrefs::SetPDFAfterLinkUpdate(bool16 on)
{
    PreDirty(kVeltroPersistPrefsImpl);
    VeltroPreferences::SetPDFAfterLinkUpdate(on);
}

void VeltroPersistPrefs::SetPDFAfterUpload(bool16 on)
{
    PreDirty(kVeltroPersistPrefsImpl);
    VeltroPreferences::SetPDFAfterUpload(on);
}

bool16 VeltroPersistPrefs::SetPDFPresetName(const PMString& name)
{
    PreDirty(kVeltroPersistPrefsImpl);
    return VeltroPreferences::SetPDFPresetName(name);
}

void VeltroPersistPrefs::SetPDFAllPages(bool16 on)
{
    PreDirty(kVeltroPersistPrefsImpl);
    VeltroPreferences::SetPDFAllPages(on);
}

void VeltroPersistPrefs::SetOpenPDFAfterUpload(bool16 on)
{
    PreDirty(kVeltroPersistPrefsImpl);
    VeltroPreferences::SetOpenPDFAfterUpload(on);
}

void VeltroPersistPrefs::SetAllowUpload(bool16 allowed)
{
    PreDirty(kVeltroPersistPrefsImpl);
    VeltroPreferences::SetAllowUpload(allowed);
}

// Reading stops at the first sign of damage and leaves every later field as constructed, so a
// damaged word is never taken for the next field.
void VeltroPersistPrefs::ReadWrite(IPMStream* stream, ImplementationID)
{
    if (stream->IsWriting())
    {
        int16 version = kCurrentVersion;
        // The order written here is the stored format; the reading half must follow it field by
        // field.
        stream->XferInt16(version);
        stream->XferBool(fPDFAfterLinkUpdate);
        stream->XferBool(fPDFAfterUpload);
        stream->XferBool(fPDFAllPages);
        stream->XferBool(fOpenPDFAfterUpload);
        fPDFPresetName.ReadWrite(stream);
        stream->XferBool(fAllowUpload);
        return;
    }
    int16 version = 0;
    stream->XferInt16(version);
    // A version above the current one has an unknown layout, so nothing of it is taken.
    if (!IsStreamGood(stream) || version < 0 || version > kCurrentVersion)
        return;
    bool16 options[4] = {kFalse, kFalse, kFalse, kFalse};
    for (bool16& option : options)
        stream->XferBool(option);
    if (!IsStreamGood(stream))
        return;
    // One bad word discards all four: 1, 0, 2, 0 turns every option off, and the name is not read.
    if (!IsFlag(options[0]) || !IsFlag(options[1]) || !IsFlag(options[2]) || !IsFlag(options[3]))
    {
        fPDFAfterLinkUpdate = fPDFAfterUpload = fPDFAllPages = fOpenPDFAfterUpload = kFalse;
        return;
    }
    fPDFAfterLinkUpdate = options[0];
    fPDFAfterUpload = options[1];
    fPDFAllPages = options[2];
    fOpenPDFAfterUpload = options[3];
    PMString name;
    name.ReadWrite(stream);
    if (!IsStreamGood(stream))
        return;
    fPDFPresetName = name;
    // A version 0 record ends after the name, so fAllowUpload keeps its constructed value.
    if (version < 1)
        return;
    bool16 allowUpload = fAllowUpload;
    stream->XferBool(allowUpload);
    if (IsStreamGood(stream) && IsFlag(allowUpload))
        fAllowUpload = allowUpload;
}

VT_REGISTER_PERSISTENT_IMPLEMENTATION(VeltroPersistPrefs, kVeltroPersistPrefsImpl);
