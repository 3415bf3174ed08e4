/*
 * Builds and serves the session's list of service providers. Build creates one object per provider
 * class and records an entry for each distinct valid ID it reports; lookups then scan those
 * entries in order. Entries and lookup results are borrowed pointers, while fProviders stands for
 * the one reference held per object, which Clear gives back.
 */
#include "services/ServiceRegistry.h"

#include <algorithm>

#include "IK2ServiceProvider.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"

namespace Host
{
ServiceRegistry::~ServiceRegistry()
{
    Clear();
}

void ServiceRegistry::Build(const ObjectModel& model)
{
    Clear();
    for (const ClassID objectClass : model.ClassesInOrder())
    {
        // The class is checked through the model first, so no object is created for classes
        // without a provider.
        if (!model.ResolveImplementation(objectClass, IID_IK2SERVICEPROVIDER).IsValid())
            continue;
        Boss* boss = new Boss(model, objectClass, nullptr, kInvalidUID);
        auto* provider = static_cast<IK2ServiceProvider*>(boss->QueryInterface(IID_IK2SERVICEPROVIDER));
        if (!provider)
        {
            // The query gave out no reference, so the object is destroyed directly instead of
            // released.
            boss->Destroy();
            continue;
        }
        // The provider keeps its object alive for the session; released by Clear.
        std::vector<ServiceID> ids;
        if (provider->HasMultipleIDs())
            provider->GetServiceIDs(ids);
        else
            ids.push_back(provider->GetServiceID());
        // Repeated IDs are reduced to one: 5, 7, 5 gives entries for 5 and 7, so Count and Nth
        // meet this provider once under each.
        std::vector<ServiceID> unique;
        for (const ServiceID id : ids)
            if (id.IsValid() && std::find(unique.begin(), unique.end(), id) == unique.end())
                unique.push_back(id);
        for (const ServiceID id : unique)
            fEntries.push_back(Entry{id, objectClass, boss});
        // Added once however many IDs it serves, because Clear releases it once.
        fProviders.push_back(boss);
    }
}

void ServiceRegistry::Clear()
{
    fEntries.clear();
    // The members are emptied before any release, so code that runs while a provider goes away
    // finds an empty registry, not dangling pointers. Release runs in reverse order of creation.
    std::vector<Boss*> providers;
    providers.swap(fProviders);
    for (auto it = providers.rbegin(); it != providers.rend(); ++it)
        (*it)->Release();
}

int32 ServiceRegistry::Count(ServiceID service) const
{
    return static_cast<int32>(std::count_if(fEntries.begin(), fEntries.end(),
                                            [&](const Entry& e) { return e.service == service; }));
}

Boss* ServiceRegistry::Nth(ServiceID service, int32 index) const
{
    if (index < 0)
        return nullptr;
    // index drops only on a match. For entries S, T, S and index 1, the first S lowers it to 0, T
    // is skipped and the second S is returned.
    for (const Entry& entry : fEntries)
        if (entry.service == service && index-- == 0)
            return entry.provider;
    return nullptr;
}

Boss* ServiceRegistry::Find(ServiceID service, ClassID providerClass) const
{
    for (const Entry& entry : fEntries)
        if (entry.service == service && entry.providerClass == providerClass)
            return entry.provider;
    return nullptr;
}
} // namespace Host
