#pragma once
#include "IPMUnknown.h"
#include "WideString.h"
#include "model/VeltroID.h"

// Which remote service (the class ID of its boss) and which account an object refers to.
class IVeltroUserData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROUSERDATA;

    virtual void CopyFrom(const IVeltroUserData* other) = 0;          // 3
    virtual void Set(ClassID service, const WideString& account) = 0; // 4
    // The account becomes the service's active account in the session registry (empty when
    // it has none).
    virtual void SetServiceID(ClassID service) = 0;   // 5
    virtual ClassID GetServiceID() const = 0;         // 6
    virtual const WideString& GetAccount() const = 0; // 7
};
