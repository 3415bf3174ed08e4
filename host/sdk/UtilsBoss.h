#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// The host's utilities object, which carries the utility interfaces of the host and of the
// plug-ins.
class HOST_API UtilsBoss
{
public:
    // With a reference added; nil when no one provides it.
    static IPMUnknown* QueryUtils(PMIID interfaceID);
};

// A utility interface for the life of the object.
template <class T> class Utils
{
public:
    Utils() : fUtils(static_cast<T*>(UtilsBoss::QueryUtils(T::kDefaultIID))) {}
    explicit Utils(PMIID interfaceID) : fUtils(static_cast<T*>(UtilsBoss::QueryUtils(interfaceID))) {}
    ~Utils()
    {
        if (fUtils)
            fUtils->Release();
    }
    Utils(const Utils&) = delete;
    Utils& operator=(const Utils&) = delete;

    T* get() const { return fUtils; }
    T* operator->() const { return fUtils; }
    operator T*() const { return fUtils; }

private:
    T* fUtils;
};
