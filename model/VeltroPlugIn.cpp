/*
 * Brings the plug-in up and down for the host. Load runs in a fixed order: the feature-set check,
 * the base class, the hand-over of folder, application details and progress bars to the back end,
 * and last the query for the state update processor. Unload deals with the processor first, then
 * asks the back end to shut down, takes the progress bars back and ends with the base class.
 */
#include "model/VeltroPlugIn.h"

#include "AFile.h"
#include "model/BackEndHandOver.h"
#include "model/GetPlugInResourceFile.h"
#include "IApplication.h"
#include "ISession.h"
#include "model/IVeltroStateUpdateProcessor.h"
#include "InterfacePtr.h"
#include "LocaleSetting.h"
#include "model/LogDebug.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"
#include "workflows/VTHostProgressBarAccess.h"

namespace
{
// Editions with this feature-set bit are not served.
constexpr int16 kDeclinedFeatureSetBit = 0x400;

VeltroPlugIn gVeltroPlugIn;

void HandOverApplicationInfoOf(ISession* session)
{
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
    if (application)
        HandOverApplicationInfo(application->GetApplicationName(), application->GetVersionText(),
                                application->GetBuildText());
}
} // namespace

VeltroPlugIn::VeltroPlugIn() : PlugIn(kVeltroPluginID, &gVTRegistrationList) {}

// The processor is released by Unload; at library exit the host and its objects are gone.
VeltroPlugIn::~VeltroPlugIn() = default;

bool16 VeltroPlugIn::Load(ISession* session)
{
    fProcessor = nil;
    // A bit test, so other bits do not matter: 0x402 & 0x400 is 0x400 and refuses the load, before
    // the base class or the back end is touched.
    if (WLocaleSetting::GetLocale().GetFeatureSetId() & kDeclinedFeatureSetBit)
        return kFalse;
    if (!PlugIn::Load(session))
    {
        LogDebug("The core plug-in was unable to load.");
        return kFalse;
    }

    IDFile home;
    // A folder that is not found is only logged: loading goes on and still returns kTrue, with no
    // home handed over.
    if (GetPlugInResourceFile(home, kVeltroPluginID, PMString("ostrel")))
    {
        adobe::afl::AFile resolved(home);
        resolved.ResolvePathAliases();
        HandOverBackEndHome(resolved.GetPath());
    }
    else
    {
        const PMString path = home.GetPath();
        LogDebug("Couldn't find Ostrel (%S).", path.GrabUTF16Buffer());
    }
    HandOverApplicationInfoOf(session);
    VTHandHostProgressBarsToBridge();

    // QueryInterface returns a counted reference. The raw pointer keeps it until Unload releases
    // it.
    fProcessor = session ? static_cast<IVeltroStateUpdateProcessor*>(
                               session->QueryInterface(IID_IVELTROSTATEUPDATEPROCESSOR))
                         : nil;
    return kTrue;
}

bool16 VeltroPlugIn::Unload()
{
    if (fProcessor)
    {
        // Needs the processor alive, so it comes before Release.
        fProcessor->CancelStateUpdates(nil);
        fProcessor->Release();
        fProcessor = nil;
    }
    RequestBackEndShutdownAtUnload();
    VTTakeHostProgressBarsFromBridge();
    return PlugIn::Unload();
}

extern "C" __attribute__((visibility("default"))) PlugIn* GetPlugIn()
{
    return &gVeltroPlugIn;
}
