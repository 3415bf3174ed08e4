#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// A plug-in's error texts. Providers register under kErrorStringService, usually through
// kCErrorStringProviderImpl on the same boss.
class IErrorStringService : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IERRORSTRINGSERVICE;

    // The string key of the code's text, translatable; empty when the table has none.
    virtual PMString GetErrorString(ErrorCode code) = 0; // 3
    // The codes of this service: those whose upper 24 bits are the plug-in's prefix.
    virtual bool16 IsErrorCodeOwner(ErrorCode code) const = 0; // 4
    virtual PluginID GetOwnerPluginID() const = 0;             // 5
};
