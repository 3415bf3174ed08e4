#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// A dialog (1553); its widgets are in the panel (1543) on the same object.
class IDialog : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDIALOG;

    enum DialogType : int32
    {
        kModeless = 0,
        kMovableModal = 1,
        // Kept open by flows that close what is left between their steps.
        kKeptOpen = 2,
    };

    HOST_RESERVED_SLOTS(3, 1);
    virtual DialogType GetDialogType() const = 0; // 4
    HOST_RESERVED_SLOTS(5, 3);
    // Closes the dialog as its cancel button would; a dialog may refuse and stay open.
    virtual void Close(IPMUnknown* reserved) = 0; // 8
};
