#pragma once
#include <vector>

#include "HostStoryExportIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// The items a story's text owns (533, the text model's strand 520), each at a position of the
// text: notes and the like.
class IOwnedItems : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IOWNEDITEMS;

    struct Entry
    {
        int32 position;
        UID uid;
        ClassID itemClass;
    };

    HOST_RESERVED_SLOTS(3, 7);
    // The items at positions [start, end), in text order (of one position, in the order they
    // were added), appended to the list. Items whose object went are left out.
    virtual void CollectOwnedItems(int32 start, int32 end, std::vector<Entry>& out) const = 0; // 10
};
