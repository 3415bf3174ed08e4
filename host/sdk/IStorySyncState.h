#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// How a story stands with the document it came from (42009, on the story): in sync (its text
// is that document's latest), and checked out (taken for editing here, so that updates from
// the document wait). Saved with the story; a new story is neither.
class IStorySyncState : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYSYNCSTATE;

    virtual void SetInSync(bool16 inSync) = 0;           // 3
    virtual bool16 IsInSync() const = 0;                 // 4
    virtual void SetCheckedOut(bool16 checkedOut) = 0;   // 5
    virtual bool16 IsCheckedOut() const = 0;             // 6
};
