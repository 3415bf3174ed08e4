/*
 * Holds one remote asset record in memory, its type doubling as the empty mark: kOther means no
 * record.
 */
#pragma once
#include "CPMUnknown.h"
#include "model/IVeltroRemoteAssetData.h"

class VTRemoteAssetData : public CPMUnknown<IVeltroRemoteAssetData>
{
public:
    explicit VTRemoteAssetData(IPMUnknown* boss) : CPMUnknown<IVeltroRemoteAssetData>(boss) {}

    void Set(const VTRemoteAsset& record) override { fRecord = record; }
    const VTRemoteAsset& Get() const override { return fRecord; }
    /* Only the type is reset; the other fields keep their contents. */
    void Clear() override { fRecord.type = VTRemoteAsset::kOther; }
    bool16 IsEmpty() const override { return fRecord.type == VTRemoteAsset::kOther ? kTrue : kFalse; }

protected:
    VTRemoteAsset fRecord;
};
