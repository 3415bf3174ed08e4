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

    // The states, as the link-status updates write them: 0 current; 1 missing (in the trash,
    // or not found where it was placed); 2 status unknown (not obtained this time, or not asked
    // yet); 3 out of date (the host's own; the plug-ins never write it); 4 inaccessible.
    enum State : int32
    {
        kCurrent = 0,
        kMissing = 1,
        kStatusUnknown = 2,
        kOutOfDate = 3,
        kInaccessible = 4,
    };
    // The second status value: how the host last learnt the state. 1 a state update came (from
    // the scheme's provider or a rebase); 2 a check is under way; 3 known only from the
    // document (not checked since the document was opened or the resource made).
    enum CheckStatus : int32
    {
        kChecked = 1,
        kChecking = 2,
        kFromDocument = 3,
    };

    virtual URI GetURI() const = 0;                 // 3
    virtual int32 GetState() const = 0;             // 4
    virtual WideString GetStamp() const = 0;        // 5
    virtual uint64 GetModificationTime() const = 0; // 6
    virtual uint64 GetSize() const = 0;             // 7
    virtual int32 GetCheckStatus() const = 0;       // 8
    // The short name its scheme's handler gives it (for the user when forUI); the URI's text
    // when no handler serves the scheme.
    virtual WideString GetName(bool16 forUI) const = 0; // 9
};
