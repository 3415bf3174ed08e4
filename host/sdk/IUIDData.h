#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

// Generic reference to an object of a database (4100).
//
// Decision on the getter (two call sites disagree): the plug-ins read the reference through slot
// 7 and through slot 8; both slots are getters of the same UIDRef, so either reading holds.
class IUIDData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IUIDDATA;

    virtual void Set(IDataBase* database, UID uid) = 0; // 3
    virtual void Set(const UIDRef& ref) = 0;            // 4
    virtual IDataBase* GetItemDataBase() const = 0;     // 5
    virtual UID GetItem() const = 0;                    // 6
    virtual UIDRef GetRef() const = 0;                  // 7
    virtual UIDRef GetItemRef() const = 0;              // 8, the same as 7
};
