#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "WideString.h"

// A link (35900) between an object of the document (a story) and a link resource. It keeps the
// resource's stamp as it was when the object last took the resource's content. Persistent.
class ILink : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINK;

    virtual UID GetResource() const = 0; // 3
    virtual UID GetObject() const = 0;   // 4
    HOST_RESERVED_SLOTS(5, 2);
    // Whether the stored stamp stands for the resource's current content.
    virtual bool16 IsUpToDate() const = 0; // 7
    // With true the object now has the resource's content: the stored stamp becomes the
    // resource's; with false it is marked out of date.
    virtual void SetUpToDate(bool16 upToDate) = 0; // 8
    virtual void Reserved9() {}
    // 1 when the linked object changed here since it last took the resource's content (its
    // modification record or its link object says so), else 0.
    virtual int32 GetObjectModificationState() const = 0; // 10
    HOST_RESERVED_SLOTS(11, 12);
    virtual WideString GetStoredStamp() const = 0; // 23
};
