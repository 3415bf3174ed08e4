#pragma once
#include "HostIDs.h"
#include "IDType.h"
#include "IPMUnknown.h"

// The chain of stories that an export prepares together, starting at the story itself (767).
class IStoryChain : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYCHAIN;

    virtual void Reserved3() {}
    virtual void Reserved4() {}
    // The UID after the given one in the chain; kInvalidUID (0) ends it.
    virtual UID GetNextInChain(UID uid) const = 0; // 5
};
