#pragma once
#include "IPMUnknown.h"
#include "ui/VeltroUIID.h"

// The UI plug-in's own preferences: the remote service last logged in to (0 = none) and a
// flag stored beside it. On the session workspace (persistent) and on the set-preferences
// command (the values to store).
class IVeltroUIPreferences : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROUIPREFERENCES;

    virtual void CopyFrom(const IVeltroUIPreferences* other) = 0; // 3
    virtual void SetServiceID(const ClassID& service) = 0;        // 4
    virtual const ClassID& GetServiceID() const = 0;              // 5
    virtual void SetServiceFlag(bool16 flag) = 0;                 // 6
    virtual bool16 GetServiceFlag() const = 0;                    // 7
};
