#pragma once
#include <new>
#include <type_traits>

#include "IPMUnknown.h"

class IPMStream;

// How a library makes an implementation class known to the object model: one node per class,
// fields in this order. Each library keeps its nodes in one list; the plug-in base hands the
// list to the object model (session interface 260) in list order.
typedef IPMUnknown* (*ImplementationCreateFunction)(IPMUnknown* boss);
typedef void (*ImplementationDestroyFunction)(IPMUnknown* object);
typedef uint32 (*ImplementationSizeFunction)();
typedef void (*ImplementationReadWriteFunction)(IPMUnknown* object, IPMStream* stream, ImplementationID id);

struct ImplementationRegistration
{
    ImplementationID implementationID;
    // The new object on the boss being built, or nil when memory runs out.
    ImplementationCreateFunction create;
    ImplementationDestroyFunction destroy;
    ImplementationSizeFunction size;
    // Persistent implementations only; nil otherwise.
    ImplementationReadWriteFunction readWrite;
    void* reserved1;
    void* reserved2;
    ImplementationRegistration* next;
};

// The functions of a node for class T (which derives from one interface, through CPMUnknown).
template <class T> struct ImplementationFunctions
{
    static IPMUnknown* Create(IPMUnknown* boss)
    {
        T* object = new (std::nothrow) T(boss);
        return object;
    }
    static void Destroy(IPMUnknown* object)
    {
        T* typed = static_cast<T*>(object);
        if constexpr (std::has_virtual_destructor<T>::value)
            delete typed;
        else
        {
            // The object is of exactly this class: a qualified call, no virtual dispatch.
            typed->T::~T();
            ::operator delete(typed);
        }
    }
    static uint32 Size() { return static_cast<uint32>(sizeof(T)); }
    static void ReadWrite(IPMUnknown* object, IPMStream* stream, ImplementationID id)
    {
        static_cast<T*>(object)->ReadWrite(stream, id);
    }
};

// A node for T, not yet linked.
template <class T> constexpr ImplementationRegistration MakeImplementationRegistration(ImplementationID id)
{
    return ImplementationRegistration{id,
                                      &ImplementationFunctions<T>::Create,
                                      &ImplementationFunctions<T>::Destroy,
                                      &ImplementationFunctions<T>::Size,
                                      nil,
                                      nil,
                                      nil,
                                      nil};
}

// A node for a persistent T (which has ReadWrite(IPMStream*, ImplementationID)).
template <class T>
constexpr ImplementationRegistration MakePersistentImplementationRegistration(ImplementationID id)
{
    ImplementationRegistration node = MakeImplementationRegistration<T>(id);
    node.readWrite = &ImplementationFunctions<T>::ReadWrite;
    return node;
}
