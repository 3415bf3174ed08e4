#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "WideString.h"

// The users a document knows from tracked changes (42018, on the document), each with a UI
// colour index; in the order they came.
class IDocumentUserList : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDOCUMENTUSERLIST;

    HOST_RESERVED_SLOTS(3, 3);
    // The colour index of the user of that name; -1 for a user the document does not know.
    virtual int32 FindUserColorIndex(const WideString& name) const = 0; // 6
    // The colour index of the n-th user; -1 out of range.
    virtual int32 GetNthUserColorIndex(int32 n) const = 0; // 7
    HOST_RESERVED_SLOTS(8, 6);
    virtual int32 CountUsers() const = 0; // 14
};
