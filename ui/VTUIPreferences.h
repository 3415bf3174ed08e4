#pragma once
#include "CPMUnknown.h"
#include "ui/IVeltroUIPreferences.h"

class IPMStream;

// The values: a new object names no service and holds the flag true.
class VTUIPreferences : public CPMUnknown<IVeltroUIPreferences>
{
public:
    explicit VTUIPreferences(IPMUnknown* boss) : CPMUnknown<IVeltroUIPreferences>(boss) {}
    virtual ~VTUIPreferences() = default;

    void CopyFrom(const IVeltroUIPreferences* other) override;
    void SetServiceID(const ClassID& service) override { fServiceID = service; }
    const ClassID& GetServiceID() const override { return fServiceID; }
    void SetServiceFlag(bool16 flag) override { fServiceFlag = flag; }
    bool16 GetServiceFlag() const override { return fServiceFlag; }

protected:
    ClassID fServiceID;
    bool16 fServiceFlag = kTrue;
};

// The stored values on the session workspace. Every change is announced to the host first,
// also one that changes nothing.
//
// Stream form: the service ID (class-ID transfer), then the flag (bool16 transfer); no version.
class VTUIPersistPreferences final : public VTUIPreferences
{
public:
    explicit VTUIPersistPreferences(IPMUnknown* boss) : VTUIPreferences(boss) {}

    void CopyFrom(const IVeltroUIPreferences* other) override;
    void SetServiceID(const ClassID& service) override;
    void SetServiceFlag(bool16 flag) override;

    // One routine reads and writes. Data that cannot be read leaves the values as they were.
    void ReadWrite(IPMStream* stream, ImplementationID id);
};
