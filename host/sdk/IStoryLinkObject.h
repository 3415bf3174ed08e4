#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// A story's side of a link (35861): whether the story was changed locally since it last agreed
// with what it is linked to. Saved with the story.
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
};
