#include "ui/VeltroUIPlugIn.h"

#include "CAlert.h"
#include "IPlugInList.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "model/VeltroID.h"
#include "ui/VeltroUIID.h"
#include "ui/VeltroUIRegistrations.h"
#include "workflows/VTHostProgressBarAccess.h"

// Constant-initialised, so it is null before any registration's initialiser runs.
ImplementationRegistration* gVTUIRegistrationList = nil;
bool VTUIVersionMismatch = false;

namespace
{
// A fixed text, no string key: the string tables may be the ones that do not match.
constexpr const char* kVersionMismatchText =
    "The Veltro UI plug-in is unable to load because its version does not match that of the core Veltro "
    "plug-in. Please remove and then reinstall Veltro, or contact Ar Software for assistance.";

VeltroUIPlugIn gVeltroUIPlugIn;
} // namespace

VeltroUIPlugIn::VeltroUIPlugIn() : PlugIn(kVeltroUIPluginID, &gVTUIRegistrationList) {}

bool16 VeltroUIPlugIn::Load(ISession* session)
{
    if (!PlugIn::Load(session))
        return kFalse;
    // This plug-in's own copy of the bridge's texts and dots.
    VTHandHostProgressBarsToBridge();
    InterfacePtr<IPlugInList> plugIns(session, IID_IPLUGINLIST);
    if (!plugIns)
        return kTrue;
    const PMString* coreVersion = plugIns->GetPluginVersionString(kVeltroPluginID);
    const PMString* ownVersion = plugIns->GetPluginVersionString(kVeltroUIPluginID);
    if (!coreVersion || !ownVersion || *coreVersion != *ownVersion)
    {
        PMString message(kVersionMismatchText);
        message.SetTranslatable(kFalse);
        CAlert::ErrorAlert(message);
        VTUIVersionMismatch = true;
    }
    return kTrue;
}

extern "C" __attribute__((visibility("default"))) PlugIn* GetPlugIn()
{
    return &gVeltroUIPlugIn;
}
