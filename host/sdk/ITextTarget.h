#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDRef.h"

class ITextModel;

// A text selection or insertion point in one story (638, on a text selection object).
class ITextTarget : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTTARGET;

    HOST_RESERVED_SLOTS(3, 5);
    // The story's text model, with a reference; nil without a story.
    virtual ITextModel* QueryTextModel() const = 0; // 8
    // The story the target was made in, also once it is gone (HasStory tells).
    virtual UIDRef GetTextModel() const = 0; // 9
    // The selected characters: their first index and count (0 for an insertion point).
    virtual void GetRange(int32& start, int32& length) const = 0; // 10
    HOST_RESERVED_SLOTS(11, 4);
    // False when the target's story is gone (or it never had one).
    virtual bool16 HasStory() const = 0; // 15
};
