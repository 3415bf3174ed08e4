/*
 * Declares the IObjectModel through which plug-ins create objects and ask about classes,
 * interfaces and implementations. The class declares no data members, so it adds no state of its
 * own.
 */
#pragma once
#include "IObjectModel.h"

namespace Host
{
// The object model's interface for plug-ins (GetObjectModelInstance); not reference counted.
class ObjectModelFacade final : public IObjectModel
{
public:
    IPMUnknown* QueryInterface(PMIID interfaceID) const override;
    // Counting does nothing, so an extra Release cannot destroy the object.
    void AddRef() const override {}
    void Release() const override {}

    IPMUnknown* CreateObject(ClassID objectClass, PMIID interfaceID) override;
    IPMUnknown* CreateObjectInDataBase(IDataBase* database, ClassID objectClass, PMIID interfaceID) override;
    bool16 IsClassDefined(ClassID objectClass) const override;
    bool16 ClassHasInterface(ClassID objectClass, PMIID interfaceID) const override;
    ImplementationID GetImplementationID(ClassID objectClass, PMIID interfaceID) const override;
    bool16 IsImplementationRegistered(ImplementationID implementation) const override;
    bool16 IsPersistentImplementation(ImplementationID implementation) const override;
};
} // namespace Host
