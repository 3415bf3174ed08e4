#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"

// A font the lookup found (not an object of a database; reference counted).
class IFontInfo : public IPMUnknown
{
public:
    HOST_RESERVED_SLOTS(3, 56);
    // The platform's name of the font; the argument is the host's (1 is passed).
    virtual PMString GetPlatformName(int32 kind) const = 0; // 59
};

// The document's font lookup (15873).
class IFontLookup : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IFONTLOOKUP;

    HOST_RESERVED_SLOTS(3, 9);
    // The font of the PostScript name, with a reference, or nil when the lookup does not know it.
    // The other arguments are the host's (0, 0x40000000, 0.7, 0 are passed).
    virtual IFontInfo* QueryFontByPostScriptName(const PMString& postScriptName, int32 a, int32 b, double c,
                                                 int32 d) const = 0; // 12
};
