#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IPDFExportPrefs;

// The session's PDF export styles (presets), by name, in list order (9491, a session
// preference). A new session has the styles of the host's settings file "PDF Export
// Styles.txt", then those added in the run.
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
    // The settings of the style at that position (its object), with a reference; nil outside the list.
    virtual IPDFExportPrefs* QueryNthStyle(int32 index) const = 0; // 7
};
