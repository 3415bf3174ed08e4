#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"

// A font known to the host. The caller of a lookup owns one reference.
class IPMFont : public IPMUnknown
{
public:
    enum NameKind : int32
    {
        kPostScriptName = 0,
        kPlatformName = 1, // the name the operating system knows the font by
    };
    HOST_RESERVED_SLOTS(3, 56);
    // Empty for a kind the font has no name of.
    virtual PMString GetFontName(int32 kind) const = 0; // 59
};

// The document's fonts (15873): finds a font by its PostScript name.
class IFontLookup : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IFONTLOOKUP;

    HOST_RESERVED_SLOTS(3, 9);
    // The font with exactly that PostScript name, one reference for the caller; nil when none.
    // The style, flags, tolerance and language arguments narrow a fuzzy search the stand-in
    // does not make.
    virtual IPMFont* QueryFontByPostScriptName(const PMString& name, int32 style, int32 flags,
                                               double tolerance, int32 language) const = 0; // 12
};
