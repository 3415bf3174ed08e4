#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

// Host utilities (79146): whether an object is a live hyperlink of its document.
class IHyperlinkValidity : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKVALIDITY;

    virtual bool16 IsValidHyperlink(const UIDRef& hyperlink) const = 0; // 3
};
