#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// The selection of the active context (386, on the object that carries the active context).
// The abstract parts of selection suites sit beside it; the concrete parts sit on the selection
// objects that its suite collection (414) reaches.
class ISelectionManager : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISELECTIONMANAGER;

    // False while nothing is selected (the context's defaults answer then).
    virtual bool16 HasSelection() const = 0; // 3
    virtual void DeselectAll() = 0;          // 4
};
