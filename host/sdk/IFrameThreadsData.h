#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IDataBase;

// The data (601) of the set-frame-threads-shown command (650): the document and the value.
class IFrameThreadsData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IFRAMETHREADSDATA;

    virtual void Set(IDataBase* database, UID document, bool16 shown) = 0; // 3
    virtual IDataBase* GetDataBase() const = 0;                           // 4
    virtual UID GetDocument() const = 0;                                  // 5
    virtual bool16 GetShown() const = 0;                                  // 6
};
