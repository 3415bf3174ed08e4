#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

// Writes and removes a story's keyed data (90909, on the utilities object).
class IStoryDataUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYDATAUTILS;

    virtual void Reserved3() {}
    // 1 when the object has no keyed data or the length is negative.
    virtual ErrorCode Write(const UIDRef& story, StoryDataKeyID key, const void* bytes, int32 length) = 0; // 4
    virtual void Reserved5() {}
    virtual ErrorCode Remove(const UIDRef& story, StoryDataKeyID key) = 0; // 6
};
