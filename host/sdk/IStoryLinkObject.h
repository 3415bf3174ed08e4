#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// A story's side of a link (35861): whether the story was changed locally since it last agreed
// with what it is linked to, and its link status: whether it agrees with the version its link
// last took (a rebase sets it), with a value that scripts keep beside it. Saved with the story.
// The story's metadata object is named by the story's 75284 (IStoryMetadataRef).
class IStoryLinkObject : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYLINKOBJECT;

    // What slot 6 set.
    virtual bool16 IsLocallyModified() const = 0; // 3
    // Whether the story is the object of a link of its document.
    virtual bool16 IsLinkedObject() const = 0; // 4
    virtual void Reserved5() {}
    virtual void SetLocallyModified(bool16 modified) = 0; // 6
    HOST_RESERVED_SLOTS(7, 2);
    virtual void SetLinkStatus(bool16 status) = 0;    // 9
    virtual bool16 GetLinkStatus() const = 0;         // 10
    virtual void SetLinkStatusValue(int32 value) = 0; // 11
    virtual int32 GetLinkStatusValue() const = 0;     // 12
};
