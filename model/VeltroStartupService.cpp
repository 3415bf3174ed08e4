/*
 * Finds the resume observer on the application object, attaches it at startup and detaches it at
 * shutdown. Nothing is kept between the two calls: each queries the observer again, and does
 * nothing when the session, the application or the observer is missing.
 */
#include "CPMUnknown.h"
#include "IApplication.h"
#include "IObserver.h"
#include "ISession.h"
#include "IStartupShutdownService.h"
#include "InterfacePtr.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// Attaches the application observer when the application starts and detaches it at the end.
class VeltroStartupService final : public CPMUnknown<IStartupShutdownService>
{
public:
    explicit VeltroStartupService(IPMUnknown* boss) : CPMUnknown<IStartupShutdownService>(boss) {}

    void Startup() override
    {
        InterfacePtr<IObserver> observer(QueryAppResumeObserver());
        if (observer)
            observer->AutoAttach();
    }

    void Shutdown() override
    {
        InterfacePtr<IObserver> observer(QueryAppResumeObserver());
        if (observer)
            observer->AutoDetach();
    }

private:
    // The caller owns the returned reference; both callers put it in an InterfacePtr, which
    // releases it. The reference to the application ends with this method.
    static IObserver* QueryAppResumeObserver()
    {
        ISession* session = GetExecutionContextSession();
        InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
        return application ? static_cast<IObserver*>(application->QueryInterface(IID_IVTAPPRESUMEOBSERVER))
                           : nil;
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VeltroStartupService, kVeltroStartupServiceImpl);
