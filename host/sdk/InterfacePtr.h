#pragma once
#include "IPMUnknown.h"
#include "UIDRef.h"

namespace HostObjects
{
// The interface of the object with that UID in the database (instantiated when needed), with a
// reference added; nil when the UID is not valid there or the object lacks the interface.
HOST_API IPMUnknown* InstantiateInterface(IDataBase* database, UID uid, PMIID interfaceID);
} // namespace HostObjects

// Holds one reference to an interface and releases it when it goes.
template <class T> class InterfacePtr
{
public:
    InterfacePtr() = default;
    // Takes over a reference the caller already owns (the result of a Query... call).
    explicit InterfacePtr(T* adopted) : fObject(adopted) {}
    InterfacePtr(const IPMUnknown* object, PMIID interfaceID) : fObject(Query(object, interfaceID)) {}
    InterfacePtr(const IPMUnknown* object, UseDefaultIID) : fObject(Query(object, T::kDefaultIID)) {}
    InterfacePtr(const UIDRef& ref, PMIID interfaceID)
        : fObject(static_cast<T*>(
              HostObjects::InstantiateInterface(ref.GetDataBase(), ref.GetUID(), interfaceID)))
    {
    }
    InterfacePtr(const UIDRef& ref, UseDefaultIID) : InterfacePtr(ref, T::kDefaultIID) {}
    InterfacePtr(IDataBase* database, UID uid, PMIID interfaceID)
        : fObject(static_cast<T*>(HostObjects::InstantiateInterface(database, uid, interfaceID)))
    {
    }

    InterfacePtr(const InterfacePtr& other) : fObject(other.fObject)
    {
        if (fObject)
            fObject->AddRef();
    }
    InterfacePtr(InterfacePtr&& other) noexcept : fObject(other.fObject) { other.fObject = nil; }
    InterfacePtr& operator=(const InterfacePtr& other)
    {
        if (this != &other)
        {
            if (other.fObject)
                other.fObject->AddRef();
            reset(other.fObject);
        }
        return *this;
    }
    InterfacePtr& operator=(InterfacePtr&& other) noexcept
    {
        if (this != &other)
        {
            reset(other.fObject);
            other.fObject = nil;
        }
        return *this;
    }
    ~InterfacePtr() { reset(); }

    T* get() const { return fObject; }
    T* operator->() const { return fObject; }
    operator T*() const { return fObject; }
    // Gives up the reference without releasing it.
    T* forget()
    {
        T* object = fObject;
        fObject = nil;
        return object;
    }
    // Releases the held reference and takes over the given one.
    void reset(T* adopted = nil)
    {
        T* old = fObject;
        fObject = adopted;
        if (old)
            old->Release();
    }

private:
    static T* Query(const IPMUnknown* object, PMIID interfaceID)
    {
        return object ? static_cast<T*>(object->QueryInterface(interfaceID)) : nil;
    }

    T* fObject = nil;
};
