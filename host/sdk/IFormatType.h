#pragma once
#include "HostTypes.h"
#include "PMString.h"

// A file format description handed to import providers. Not reference counted: it lives on the
// caller's stack. Slot 0 is a query (answers nil in every implementation the plug-ins make).
class IFormatType
{
public:
    virtual void* QueryFormatInterface(int32 id) const = 0; // 0
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    virtual void Reserved4() {}
    virtual uint32 GetFileType() const = 0;               // 5
    virtual int32 GetCreator() const = 0;                 // 6
    virtual void GetExtension(PMString& out) const = 0;   // 7
    virtual void Reserved8() {}

protected:
    ~IFormatType() = default;
};
