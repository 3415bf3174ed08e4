#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDRef.h"

class IFrame;
class ITextFrame;
class UIDList;

// The page-item utilities of the utilities object (650): from page items to their text frames,
// from a frame's column to the frame and from a frame to its page item.
class IPageItemUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPAGEITEMUTILS;

    HOST_RESERVED_SLOTS(3, 64);
    // Appends to the output the text frames that the page items show, item by item in thread
    // order; an item that shows no text adds nothing. The output keeps its database; frames of
    // another database are not added. The integer arguments are the host's: pass 0.
    virtual void GetTextFramesOfItems(const UIDList& items, int32 reserved, UIDList* frames,
                                      int32 reserved2) const = 0; // 67
    HOST_RESERVED_SLOTS(68, 9);
    // The frame of a column, with a reference; nil for nil.
    virtual IFrame* QueryFrameOfColumn(const ITextFrame* column) const = 0; // 77
    HOST_RESERVED_SLOTS(78, 2);
    // The page item that shows the text frame; 0 for anything but a frame.
    virtual UID GetPageItemOfFrame(const UIDRef& frame) const = 0; // 80
};
