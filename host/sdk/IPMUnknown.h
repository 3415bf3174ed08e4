#pragma once
#include "IDType.h"

// Base of every host interface. Slots 0-2 are these three; an interface's own methods start at
// slot 3. There is deliberately no virtual destructor: an interface is never deleted through
// its pointer (its boss destroys the implementation through the implementation's registration),
// and a destructor here would move every later slot.
class IPMUnknown
{
public:
    // The interface of the same object (boss) with a reference added, or nil. Asking for
    // IID_IOWNER gives the object itself.
    virtual IPMUnknown* QueryInterface(PMIID interfaceID) const = 0;
    virtual void AddRef() const = 0;
    virtual void Release() const = 0;

protected:
    ~IPMUnknown() = default;
};

// Tag for the constructors that ask for the interface's own ID (T::kDefaultIID).
struct UseDefaultIID
{
};
