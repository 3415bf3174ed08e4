#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// Generic text data (4103). The same implementations (kStringDataImpl, and the persistent
// kPersistStringDataImpl) serve plug-in interface IDs whose interface has these slots.
class IStringData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISTRINGDATA;

    virtual void Set(const PMString& text) = 0; // 3
    virtual const PMString& Get() const = 0;    // 4
};
