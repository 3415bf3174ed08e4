#pragma once
#include "CServiceProvider.h"

namespace Host
{
// kCStartupShutdownProviderImpl: a provider of kStartupShutdownService.
class StartupShutdownProvider final : public CServiceProvider
{
public:
    explicit StartupShutdownProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kStartupShutdownService; }
};

// kCErrorStringProviderImpl: a provider of kErrorStringService.
class ErrorStringProvider final : public CServiceProvider
{
public:
    explicit ErrorStringProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kErrorStringService; }
};

// kCContentIteratorRegisterProviderImpl: a provider of kContentIteratorRegisterService.
class ContentIteratorRegisterProvider final : public CServiceProvider
{
public:
    explicit ContentIteratorRegisterProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kContentIteratorRegisterService; }
};
} // namespace Host
