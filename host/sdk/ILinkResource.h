#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "URI.h"
#include "WideString.h"

// A link resource (35901): what a link points at, with what the host knows of it. Changed only
// by the state-update command (35921). Persistent, in the document.
class ILinkResource : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKRESOURCE;

    // This host's states: 0 not yet asked, then current, out of date, missing, inaccessible.
    enum State : int32
    {
        kUnknown = 0,
        kCurrent = 1,
        kOutOfDate = 2,
        kMissing = 3,
        kInaccessible = 4,
    };

    virtual URI GetURI() const = 0;                 // 3
    virtual int32 GetState() const = 0;             // 4
    virtual WideString GetStamp() const = 0;        // 5
    virtual uint64 GetModificationTime() const = 0; // 6
    virtual uint64 GetSize() const = 0;             // 7
    // The short name its scheme's handler gives it (for the user when forUI); the URI's text
    // when no handler serves the scheme.
    virtual WideString GetName(bool16 forUI) const = 0; // 8
};
