#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "IDType.h"
#include "ImplementationRegistration.h"

namespace Host
{
class Boss;
class Database;

// One (interface, implementation) pair of a class.
struct InterfaceBinding
{
    PMIID interfaceID;
    ImplementationID implementation;
    PluginID contributor; // who put it there: the class's owner or a plug-in's add-in
};

struct ClassDefinition
{
    ClassID id;
    ClassID parent; // kInvalidClass: none
    PluginID owner;
    std::string name;
    std::vector<InterfaceBinding> interfaces;
};

struct RegisteredImplementation
{
    const ImplementationRegistration* node = nullptr;
    PluginID plugin;
};

// The classes and implementations of this run. Every table is keyed by its own kind of ID.
class ObjectModel
{
public:
    ObjectModel() = default;
    ObjectModel(const ObjectModel&) = delete;
    ObjectModel& operator=(const ObjectModel&) = delete;

    // False (with the reason) when the ID is taken or the node is unusable.
    bool RegisterImplementation(PluginID plugin, const ImplementationRegistration* node,
                                std::string* problem);
    const RegisteredImplementation* FindImplementation(ImplementationID id) const;
    int32 CountImplementations(PluginID plugin) const;
    int32 CountPersistentImplementations(PluginID plugin) const;
    std::vector<ImplementationID> ImplementationsOf(PluginID plugin) const;
    // Removes the plug-in's implementations and the classes and add-ins it brought.
    void ForgetPlugIn(PluginID plugin);

    // False (with the reason) when the class exists already or two of its interfaces clash.
    bool DefineClass(const ClassDefinition& definition, std::string* problem);
    // Adds interfaces to an existing class; each clashing one is refused and reported.
    bool AddInterfaces(ClassID target, PluginID contributor, const std::vector<InterfaceBinding>& bindings,
                       std::string* problem);
    const ClassDefinition* FindClass(ClassID id) const;
    const std::vector<ClassID>& ClassesInOrder() const { return fClassOrder; }

    // The implementation of the interface on the class or its ancestors; kInvalidImpl if none.
    ImplementationID ResolveImplementation(ClassID objectClass, PMIID interfaceID) const;
    // Every interface of the class with its ancestors', nearest first, without repeats.
    std::vector<InterfaceBinding> AllInterfaces(ClassID objectClass) const;

private:
    std::unordered_map<ImplementationID, RegisteredImplementation> fImplementations;
    std::vector<ImplementationID> fImplementationOrder;
    std::unordered_map<ClassID, ClassDefinition> fClasses;
    std::vector<ClassID> fClassOrder;
};
} // namespace Host
