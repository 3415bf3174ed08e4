#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDRef.h"

// How the Links machinery asks a scheme's provider for a resource's current status (on the
// provider's boss). The new state arrives later through the state-update command (35921).
// Only the slots the stand-in host calls are named.
class ILinkResourceStateUpdater : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKRESOURCESTATEUPDATER;

    enum Result : int32
    {
        kDone = 0,
        kNotPossible = 1,
        kStoppedByUser = 2,
    };

    // Waits for the status; value is the host's flag passed with the request.
    virtual int32 UpdateStateSync(const UIDRef& resource, int32 value) = 0; // 3
    // Asks in the background: kDone when the request was taken.
    virtual int32 UpdateStateAsync(const UIDRef& resource) = 0; // 4
    virtual void CancelUpdate(const UIDRef& resource) = 0;      // 5
    HOST_RESERVED_SLOTS(6, 5);
};
