#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// The frame-threads-shown setting (600) of a document's workspace: whether the threads between
// text frames are drawn. Off in a new workspace. Changed through command 650.
class IFrameThreadsSetting : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IFRAMETHREADSSETTING;

    HOST_RESERVED_SLOTS(3, 1);
    virtual bool16 GetFrameThreadsShown() const = 0;   // 4
    virtual void SetFrameThreadsShown(bool16 shown) = 0; // 5
};
