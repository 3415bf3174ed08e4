#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// The data of host command 42102 (42023): whether the story's tracked changes are accepted.
class ITrackChangesData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ITRACKCHANGESDATA;

    virtual void Reserved3() {}
    virtual void Reserved4() {}
    virtual bool16 GetAccept() const = 0;    // 5
    virtual void SetAccept(bool16 accept) = 0; // 6
};
