#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// The widgets of a panel or dialog (1543).
class IPanelControlData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPANELCONTROLDATA;

    // The widget with that ID within that many levels; nil when there is none. Not reference
    // counted.
    virtual IPMUnknown* FindWidget(WidgetID widget, int32 depth) const = 0; // 3
};
