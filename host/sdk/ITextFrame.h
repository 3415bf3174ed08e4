#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// A column of a text frame (5837). This host's text frames have one column, the frame itself:
// the page-item utilities (650 slot 77) turn a column into its frame (51730).
class ITextFrame : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTFRAME;
};
