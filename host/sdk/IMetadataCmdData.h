#pragma once
#include "HostIDs.h"
#include "IMetadataObject.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

// The data of the set-metadata command (75271 on class 75266): the metadata object to fill and
// the fields to set on it (absent fields stay as they are).
class IMetadataCmdData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IMETADATACMDDATA;

    virtual void Set(const UIDRef& object, const MetadataFields& fields) = 0; // 3
    virtual const UIDRef& GetObject() const = 0;                             // 4
    virtual const MetadataFields& GetFields() const = 0;                     // 5
};
