#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "ScriptData.h"

// The host's UI colours (42015, on the session): users, layers and guides take theirs from it.
// Indices run from 0 to the count - 1.
class IUIColorList : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IUICOLORLIST;

    virtual int32 CountColors() const = 0; // 3
    virtual void Reserved4() {}
    // Red, green and blue from 0 to 1; false (all 0) for an index out of range.
    virtual bool16 GetColorRGB(int32 index, double& red, double& green, double& blue) const = 0; // 5
    HOST_RESERVED_SLOTS(6, 4);
    // The colour as scripts see it: a list of red, green and blue from 0 to 255; nothing for an
    // index out of range.
    virtual ScriptData GetColorScriptData(int32 index) const = 0; // 10
    // The index of a colour by its four-character code ('iRed', 'iBrd', 'iOrn', 'iGrn' ...);
    // -1 for an unknown code.
    virtual int32 FindColor(uint32 code) const = 0; // 11
};
