#pragma once
#include "IPMUnknown.h"
#include "model/VeltroID.h"
#include "remote/VTRemoteAsset.h"

// One remote-document record held by a host object.
class IVeltroRemoteAssetData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROREMOTEASSETDATA;

    virtual void Set(const VTRemoteAsset& record) = 0; // 3
    virtual const VTRemoteAsset& Get() const = 0;      // 4
    // Sets the type to 0; the other fields keep their values.
    virtual void Clear() = 0; // 5
    // True when the type is 0: test it before using the record.
    virtual bool16 IsEmpty() const = 0; // 6
};
