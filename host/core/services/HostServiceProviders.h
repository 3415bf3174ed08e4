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

// kCLinkResourceProviderImpl: a provider of kLinkResourceService (a scheme's link resources).
class LinkResourceProvider final : public CServiceProvider
{
public:
    explicit LinkResourceProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kLinkResourceService; }
};

// kCImportProviderProviderImpl: a provider of kImportProviderService.
class ImportProviderProvider final : public CServiceProvider
{
public:
    explicit ImportProviderProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kImportProviderService; }
};

// kICMLImportServiceProviderImpl: the provider of the host's ICML import (service 29441).
class ICMLImportServiceProvider final : public CServiceProvider
{
public:
    explicit ICMLImportServiceProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kICMLImportService; }
};
} // namespace Host
