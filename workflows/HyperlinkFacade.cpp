/*
 * Keeps one process-wide adapter that hides which facade layout the host has. The first Get or
 * Release builds it from the application's minor version, and later calls reuse it. Each Get must
 * be paired with a Release, because the adapter counts uses and holds the host's facade only while
 * some are open.
 */
#include "workflows/HyperlinkFacade.h"

#include "IApplication.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "workflows/HyperlinkFacadeAdapter.h"

namespace
{
IPMUnknown* QueryHostFacade()
{
    return UtilsBoss::QueryUtils(IID_IHYPERLINKFACADE);
}

int32 HostMinorVersion()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nil);
    // Without an application, 2 leads to the default layout, 21.2.
    return application ? application->GetMinorVersion() : 2;
}

// Made on first use and kept until the plug-in is unloaded, when no use holds the facade.
HyperlinkFacadeUse* TheAdapter()
{
    static const std::unique_ptr<HyperlinkFacadeUse> adapter =
        MakeHyperlinkFacadeAdapter(HostMinorVersion(), &QueryHostFacade);
    return adapter.get();
}
} // namespace

std::unique_ptr<HyperlinkFacadeUse> MakeHyperlinkFacadeAdapter(int32 minorVersion, HyperlinkFacadeQuery query)
{
    switch (minorVersion)
    {
    case 0:
        return std::make_unique<HyperlinkFacadeAdapter<Facade::IHyperlinkFacade_21_0>>(query);
    case 1:
        return std::make_unique<HyperlinkFacadeAdapter<Facade::IHyperlinkFacade_21_1>>(query);
    default:
        return std::make_unique<HyperlinkFacadeAdapter<Facade::IHyperlinkFacade_21_2>>(query);
    }
}

Facade::IHyperlinkFacade* GetHyperlinkFacade()
{
    HyperlinkFacadeUse* adapter = TheAdapter();
    // A failed Acquire has still counted the use, so the caller owes a Release.
    return adapter->Acquire() ? adapter->View() : nullptr;
}

void ReleaseHyperlinkFacade()
{
    TheAdapter()->Drop();
}
