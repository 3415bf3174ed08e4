#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"

// The local user of the session (42025, on the session): the name tracked changes and merges
// give local edits, and the user's UI colour (an index of the UI colour list, 42015).
class IUserPreferences : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IUSERPREFERENCES;

    HOST_RESERVED_SLOTS(3, 2);
    virtual PMString GetUserName() const = 0; // 5
    virtual void Reserved6() {}
    virtual int32 GetUserColorIndex() const = 0; // 7
};
