#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// Where a story's text came from (on the story), as command 42008 recorded it: the source's
// path, and whether that path names a local file (false: a remote document's path). Empty
// until recorded. Saved with the story.
class IStorySource : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYSOURCE;

    virtual const PMString& GetPath() const = 0; // 3
    virtual bool16 IsLocalFile() const = 0;      // 4
};
