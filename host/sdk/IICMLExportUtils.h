#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDList.h"

class IPMStream;

// The host's ICML export (utilities 103682).
class IICMLExportUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IICMLEXPORTUTILS;

    virtual void Reserved3() {}
    virtual void Reserved4() {}
    // Writes the ICML of the list's first story into the stream in several writes. 111646 (left
    // as the global error too) when a write takes nothing; 1 without a stream or a story. May
    // raise.
    virtual ErrorCode ExportToStream(IPMStream* stream, const UIDList& stories) = 0; // 5
};
