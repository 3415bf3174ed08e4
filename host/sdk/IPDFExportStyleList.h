#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// The session's PDF export styles (presets), by name, in list order (9491, a session
// preference). A new session has the host's built-in presets.
class IPDFExportStyleList : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPDFEXPORTSTYLELIST;

    virtual int32 GetNumStyles() const = 0; // 3
    // The position of the style with exactly that name, or -1.
    virtual int32 GetStyleIndexByName(const PMString& name) const = 0; // 4
    // kFailure (and an empty name) for a position outside the list.
    virtual ErrorCode GetNthStyleName(int32 index, PMString* name) const = 0; // 5
    // A new style at the end of the list; its position, or -1 when the name is empty or taken.
    virtual int32 AddStyle(const PMString& name) = 0; // 6
};
