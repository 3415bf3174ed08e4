#pragma once
#include "HostIDs.h"
#include "IDType.h"
#include "IPMUnknown.h"

class IDataBase;

// An item in a story's text that owns a story of its own (51781, on notes).
class INestedStory : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_INESTEDSTORY;

    virtual void Reserved3() {}
    // The nested story is the text model of this UID in this database.
    virtual IDataBase* GetStoryDataBase() const = 0; // 4
    virtual UID GetStory() const = 0;                // 5
};
