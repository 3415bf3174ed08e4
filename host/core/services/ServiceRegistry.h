#pragma once
#include <vector>

#include "IDType.h"

namespace Host
{
class Boss;
class ObjectModel;

// The service providers of the session: one object per class that carries IK2ServiceProvider,
// made when the registry is built, in the order the classes were defined; each is listed under
// every service ID it serves.
class ServiceRegistry
{
public:
    ServiceRegistry() = default;
    ~ServiceRegistry();
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    void Build(const ObjectModel& model);
    void Clear();

    int32 Count(ServiceID service) const;
    Boss* Nth(ServiceID service, int32 index) const;
    Boss* Find(ServiceID service, ClassID providerClass) const;
    struct Entry
    {
        ServiceID service;
        ClassID providerClass;
        Boss* provider;
    };
    const std::vector<Entry>& Entries() const { return fEntries; }

private:
    std::vector<Entry> fEntries;
    std::vector<Boss*> fProviders;
};
} // namespace Host
