#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// Run by the host after every plug-in has loaded (Startup, in service-registry order) and at
// quit before any plug-in unloads (Shutdown, in the reverse order). Providers register under
// kStartupShutdownService, usually through kCStartupShutdownProviderImpl on the same boss.
class IStartupShutdownService : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISTARTUPSHUTDOWN;

    virtual void Startup() = 0;  // 3
    virtual void Shutdown() = 0; // 4
};
