#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

class IDialog;

// The application's open dialogs (284, on the application), the front one last opened.
class IDialogMgr : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDIALOGMGR;

    HOST_RESERVED_SLOTS(3, 2);
    virtual bool16 IsDialogOpen() const = 0; // 5
    HOST_RESERVED_SLOTS(6, 2);
    // Not reference counted; nil when none is open.
    virtual IDialog* GetFrontDialog() const = 0; // 8
};
