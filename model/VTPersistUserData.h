#pragma once
#include "model/VTUserData.h"

class IPMStream;

// Stored user data: each change is announced to the host first and broadcast afterwards on the
// object's own subject (change: the object's class, protocol IID_IVELTROUSERDATA).
// Stream form: service (class ID), account (WideString).
class VTPersistUserData final : public VTUserData
{
public:
    explicit VTPersistUserData(IPMUnknown* boss) : VTUserData(boss) {}

    void CopyFrom(const IVeltroUserData* other) override;
    void Set(ClassID service, const WideString& account) override;
    void SetServiceID(ClassID service) override;
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    void Broadcast();
};
