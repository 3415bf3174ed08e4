#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "URI.h"
#include "WideString.h"

class IDataBase;

// The data of the state-update commands (35909): which resource, and its new values. The change
// kind says what changed first (1 URI, 2 state, 3 stamp, 4 modification time, 5 size).
class ILinkResourceStateUpdateData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKSTATEUPDATEDATA;

    struct Values
    {
        IDataBase* database = nullptr;
        UID resource;
        URI uri;
        int32 state = 0;
        WideString stamp;
        uint64 modificationTime = 0;
        uint64 size = 0;
        int32 changeKind = 0;
        int32 operation = 0; // 1 makes the observer record the link
        int32 further[3] = {0, 0, 0};
    };

    virtual void Set(const Values& values) = 0;    // 3
    virtual const Values& Get() const = 0;         // 4
};
