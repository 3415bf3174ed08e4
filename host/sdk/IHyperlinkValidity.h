#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

// Whether a hyperlink is sound (79146, on the utilities object).
class IHyperlinkValidity : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IHYPERLINKVALIDITY;

    // True for a hyperlink whose source exists and still covers text, and whose destination
    // exists (or is missing but named). False for anything else, nil included.
    virtual bool16 IsValidHyperlink(const UIDRef& hyperlink) const = 0; // 3
};
