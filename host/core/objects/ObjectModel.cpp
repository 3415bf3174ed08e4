/*
 * Keeps the run's implementations and classes in two hash maps, each paired with a vector that
 * remembers the order of entry; a change to one of a pair must reach the other. Classes carry
 * their interface bindings and name a parent, and the lookups climb that chain from the nearest
 * class outward. DefineClass hands its bindings to AddInterfaces, so the same checks apply to a
 * class's own interfaces and to add-ins. Bindings name implementations by ID without checking that
 * they are registered.
 */
#include "objects/ObjectModel.h"

#include <algorithm>
#include <unordered_set>

#include "objects/IDText.h"

namespace Host
{
// Stores the node's address, not a copy, so the node must outlive its entry. A refused
// registration leaves the earlier one in place.
bool ObjectModel::RegisterImplementation(PluginID plugin, const ImplementationRegistration* node,
                                         std::string* problem)
{
    if (!node || !node->create || !node->destroy || !node->implementationID.IsValid())
    {
        if (problem)
            *problem = "a registration without implementation ID, create or destroy function";
        return false;
    }
    const auto existing = fImplementations.find(node->implementationID);
    if (existing != fImplementations.end())
    {
        if (problem)
            *problem = "implementation " + IDText(node->implementationID.Get()) +
                       " is registered already (by plug-in " + IDText(existing->second.plugin.Get()) + ")";
        return false;
    }
    fImplementations.emplace(node->implementationID, RegisteredImplementation{node, plugin});
    fImplementationOrder.push_back(node->implementationID);
    return true;
}

// The pointer stays good while others register, because unordered_map does not move its elements
// on rehash; ForgetPlugIn ends it for the entries it erases.
const RegisteredImplementation* ObjectModel::FindImplementation(ImplementationID id) const
{
    const auto it = fImplementations.find(id);
    return it == fImplementations.end() ? nullptr : &it->second;
}

int32 ObjectModel::CountImplementations(PluginID plugin) const
{
    return static_cast<int32>(ImplementationsOf(plugin).size());
}

int32 ObjectModel::CountPersistentImplementations(PluginID plugin) const
{
    int32 count = 0;
    // The result needs no null test: these IDs come from fImplementationOrder, and each of them
    // has a map entry.
    for (const ImplementationID id : ImplementationsOf(plugin))
        if (FindImplementation(id)->node->readWrite)
            ++count;
    return count;
}

std::vector<ImplementationID> ObjectModel::ImplementationsOf(PluginID plugin) const
{
    std::vector<ImplementationID> ids;
    for (const ImplementationID id : fImplementationOrder)
        if (fImplementations.at(id).plugin == plugin)
            ids.push_back(id);
    return ids;
}

void ObjectModel::ForgetPlugIn(PluginID plugin)
{
    for (auto it = fImplementations.begin(); it != fImplementations.end();)
        it = it->second.plugin == plugin ? fImplementations.erase(it) : std::next(it);
    // Must follow the loop above, since an ID is dropped here by its absence from the map.
    fImplementationOrder.erase(std::remove_if(fImplementationOrder.begin(), fImplementationOrder.end(),
                                              [this](ImplementationID id)
                                              { return !fImplementations.count(id); }),
                               fImplementationOrder.end());
    for (auto it = fClasses.begin(); it != fClasses.end();)
    {
        // A class goes with its owner, including the interfaces other plug-ins added to it.
        if (it->second.owner == plugin)
        {
            it = fClasses.erase(it);
            continue;
        }
        // On a surviving class the contributor decides: of bindings from plug-ins 5 and 7,
        // forgetting 7 leaves the one from 5.
        auto& bindings = it->second.interfaces;
        bindings.erase(std::remove_if(bindings.begin(), bindings.end(),
                                      [plugin](const InterfaceBinding& b)
                                      { return b.contributor == plugin; }),
                       bindings.end());
        ++it;
    }
    fClassOrder.erase(std::remove_if(fClassOrder.begin(), fClassOrder.end(),
                                     [this](ClassID id) { return !fClasses.count(id); }),
                      fClassOrder.end());
}

// The parent is not looked up, so it may be defined later. A refused interface makes the result
// false, yet the class stays defined with the interfaces that were accepted.
bool ObjectModel::DefineClass(const ClassDefinition& definition, std::string* problem)
{
    if (!definition.id.IsValid())
    {
        if (problem)
            *problem = "a class without ID";
        return false;
    }
    if (fClasses.count(definition.id))
    {
        if (problem)
            *problem = "class " + IDText(definition.id.Get()) + " is defined already";
        return false;
    }
    ClassDefinition stored = definition;
    // Emptied so that AddInterfaces can check the bindings against one another as it adds them.
    stored.interfaces.clear();
    fClasses.emplace(definition.id, stored);
    fClassOrder.push_back(definition.id);
    return AddInterfaces(definition.id, definition.owner, definition.interfaces, problem);
}

// Takes the bindings one by one, each checked against those already in place, including earlier
// ones of the same call. On a class without interfaces, the pairs (1, 10), (1, 11), (2, 10), (3,
// 12) leave (1, 10) and (3, 12), and the result is false.
bool ObjectModel::AddInterfaces(ClassID target, PluginID contributor,
                                const std::vector<InterfaceBinding>& bindings, std::string* problem)
{
    const auto it = fClasses.find(target);
    if (it == fClasses.end())
    {
        if (problem)
            *problem = "class " + IDText(target.Get()) + " is not defined";
        return false;
    }
    auto& interfaces = it->second.interfaces;
    bool allTaken = true;
    for (const InterfaceBinding& binding : bindings)
    {
        const bool interfaceTaken =
            std::any_of(interfaces.begin(), interfaces.end(),
                        [&](const InterfaceBinding& b) { return b.interfaceID == binding.interfaceID; });
        // One implementation serves one interface of a class: its data is stored under its ID.
        const bool implementationTaken = std::any_of(interfaces.begin(), interfaces.end(),
                                                     [&](const InterfaceBinding& b)
                                                     { return b.implementation == binding.implementation; });
        if (interfaceTaken || implementationTaken || !binding.interfaceID.IsValid() ||
            !binding.implementation.IsValid())
        {
            if (problem)
            {
                // Reasons are appended, so text already in the caller's string is kept.
                if (!problem->empty())
                    *problem += "; ";
                *problem += "interface " + IDText(binding.interfaceID.Get()) + " (implementation " +
                            IDText(binding.implementation.Get()) + ") refused on class " +
                            IDText(target.Get()) +
                            (interfaceTaken        ? ": the interface is there already"
                             : implementationTaken ? ": the implementation is there already"
                                                   : ": invalid ID");
            }
            allTaken = false;
            continue;
        }
        InterfaceBinding stored = binding;
        // The argument overrides the contributor named in the binding; ForgetPlugIn later selects
        // by this field.
        stored.contributor = contributor;
        interfaces.push_back(stored);
    }
    return allTaken;
}

const ClassDefinition* ObjectModel::FindClass(ClassID id) const
{
    const auto it = fClasses.find(id);
    return it == fClasses.end() ? nullptr : &it->second;
}

// The nearest class wins, so a child's binding overrides its parent's. The walk ends at a parent
// that is not defined or was already seen: if classes 1 and 2 name each other as parent, it visits
// 1, then 2, and stops.
ImplementationID ObjectModel::ResolveImplementation(ClassID objectClass, PMIID interfaceID) const
{
    std::unordered_set<ClassID> seen;
    for (const ClassDefinition* definition = FindClass(objectClass);
         definition && seen.insert(definition->id).second; definition = FindClass(definition->parent))
    {
        for (const InterfaceBinding& binding : definition->interfaces)
            if (binding.interfaceID == interfaceID)
                return binding.implementation;
    }
    return kInvalidImpl;
}

std::vector<InterfaceBinding> ObjectModel::AllInterfaces(ClassID objectClass) const
{
    std::vector<InterfaceBinding> all;
    std::unordered_set<ClassID> seen;
    for (const ClassDefinition* definition = FindClass(objectClass);
         definition && seen.insert(definition->id).second; definition = FindClass(definition->parent))
    {
        for (const InterfaceBinding& binding : definition->interfaces)
        {
            // A farther binding is dropped if either half is already listed. With (1, 10) on the
            // class, an ancestor's (1, 11) and (2, 10) are both left out, although
            // ResolveImplementation still finds 10 for interface 2.
            const bool shadowed = std::any_of(all.begin(), all.end(),
                                              [&](const InterfaceBinding& b) {
                                                  return b.interfaceID == binding.interfaceID ||
                                                         b.implementation == binding.implementation;
                                              });
            if (!shadowed)
                all.push_back(binding);
        }
    }
    return all;
}
} // namespace Host
