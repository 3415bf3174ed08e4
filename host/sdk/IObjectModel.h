#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IDataBase;

// The object model (interface 362 of GetObjectModelInstance).
class IObjectModel : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IOBJECTMODEL;

    // A new object of the class outside any database, as that interface with one reference for
    // the caller; nil when the class is unknown or lacks the interface. It ends with its last
    // reference.
    virtual IPMUnknown* CreateObject(ClassID objectClass, PMIID interfaceID) = 0; // 3
    // A new object of the class in the database (a new UID), as that interface with a reference.
    virtual IPMUnknown* CreateObjectInDataBase(IDataBase* database, ClassID objectClass,
                                               PMIID interfaceID) = 0;                  // 4
    virtual bool16 IsClassDefined(ClassID objectClass) const = 0;                       // 5
    virtual bool16 ClassHasInterface(ClassID objectClass, PMIID interfaceID) const = 0; // 6
    // The implementation behind an interface of a class; kInvalidImpl when none.
    virtual ImplementationID GetImplementationID(ClassID objectClass, PMIID interfaceID) const = 0; // 7
    virtual bool16 IsImplementationRegistered(ImplementationID implementation) const = 0;           // 8
    virtual bool16 IsPersistentImplementation(ImplementationID implementation) const = 0;           // 9
};

// Not reference counted; lives as long as the session.
HOST_API IObjectModel* GetObjectModelInstance();

HOST_API IPMUnknown* CreateObject(ClassID objectClass, PMIID interfaceID);

template <class T> T* CreateObject2(ClassID objectClass, PMIID interfaceID = T::kDefaultIID)
{
    return static_cast<T*>(CreateObject(objectClass, interfaceID));
}
