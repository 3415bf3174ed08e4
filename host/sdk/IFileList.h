#pragma once
#include "HostIDs.h"
#include "IDFile.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// A list of files (3602), such as the host's file-flavor handler keeps.
class IFileList : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IFILELIST;

    HOST_RESERVED_SLOTS(3, 1);
    // The index must be below the length.
    virtual const IDFile& GetNthFile(int32 index) const = 0; // 4
    virtual int32 Length() const = 0;                        // 5
};
