#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

// The story's metadata object (75284, on the story beside its link object): the UID of a
// kMetadataObjectBoss object of the story's document, 0 while it has none. Saved with the story.
class IStoryMetadataRef : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYMETADATAUID;

    virtual UID GetMetadataObject() const = 0;   // 3
    virtual void SetMetadataObject(UID uid) = 0; // 4
};
