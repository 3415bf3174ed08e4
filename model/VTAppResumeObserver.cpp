/*
 * Listens on the application's subject for suspend and resume and passes both on through
 * BroadcastAppMessage. AutoAttach and AutoDetach tie it to the subject, and Update filters and
 * handles what arrives.
 */
#include "CObserver.h"
#include "ISubject.h"
#include "model/IVeltroUtils.h"
#include "InterfacePtr.h"
#include "model/StateUpdateProcessorAccess.h"
#include "UtilsBoss.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// On the application: hands its suspend and resume messages to the remote services, and on
// resume lets every link be asked about again.
class VTAppResumeObserver final : public CObserver
{
public:
    explicit VTAppResumeObserver(IPMUnknown* boss) : CObserver(boss, IID_IVTAPPRESUMEOBSERVER) {}

    void Update(const ClassID& change, ISubject*, const PMIID& protocol, void*) override
    {
        // The protocol can carry other changes too; only these two are handled.
        if (protocol != IID_IAPPLICATIONSTATEPROTOCOL ||
            (change != kSuspendMessage && change != kResumeMessage))
            return;
        if (change == kResumeMessage)
        {
            // Both calls come before the broadcast, so services that react to the resume do so
            // after the old updates were cancelled and the back-off cleared.
            CancelStateUpdatesForDatabase(nil);
            ClearStateUpdateBackOff();
        }
        Utils<IVeltroUtils> utils;
        if (utils)
            utils->BroadcastAppMessage(static_cast<int32>(change.Get()));
    }

    void AutoAttach() override
    {
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        // The check keeps a second AutoAttach from attaching the observer twice.
        if (subject && !subject->IsAttached(this, IID_IAPPLICATIONSTATEPROTOCOL, IID_IVTAPPRESUMEOBSERVER))
            subject->AttachObserver(this, IID_IAPPLICATIONSTATEPROTOCOL, IID_IVTAPPRESUMEOBSERVER);
    }

    void AutoDetach() override
    {
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        if (subject)
            subject->DetachObserver(this, IID_IAPPLICATIONSTATEPROTOCOL, IID_IVTAPPRESUMEOBSERVER);
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTAppResumeObserver, kVTAppResumeObserverImpl);
