#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

class ITextModel;

// A text frame (51730): one stretch of a story's thread, shown by a page item.
class IFrame : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IFRAME;

    // The next frame of the thread; 0 at its end.
    virtual UID GetNextFrameUID() const = 0; // 3
    HOST_RESERVED_SLOTS(4, 3);
    // The story whose text the frame shows.
    virtual UID GetTextModelUID() const = 0; // 7
    // That story's text model, with a reference; nil when it is gone.
    virtual ITextModel* QueryTextModel() const = 0; // 8
    HOST_RESERVED_SLOTS(9, 22);
    HOST_RESERVED_SLOTS(31, 16);
    // The page item that shows the frame.
    virtual UID GetPageItemUID() const = 0; // 47
};
