#pragma once
#include "model/VTRemoteAssetData.h"

class IPMStream;

// A stored record (VTRemoteAssetStream.h). Set is announced to the host first and broadcast
// afterwards on the object's subject, when it has one (change: the object's class, protocol
// IID_IVELTROREMOTEASSETDATA); Clear is neither.
class VTPersistRemoteAssetData final : public VTRemoteAssetData
{
public:
    explicit VTPersistRemoteAssetData(IPMUnknown* boss) : VTRemoteAssetData(boss) {}

    void Set(const VTRemoteAsset& record) override;
    void ReadWrite(IPMStream* stream, ImplementationID id);
};
