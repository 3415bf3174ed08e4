#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// A window (interface 274). Only its system handle is of use to plug-ins.
class IWindow : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IWINDOW;

    HOST_RESERVED_SLOTS(3, 18);
    // Nil when the window has no system window.
    virtual void* GetSysWindow() const = 0; // 21
};

// What owns a window (interface 1547): dialogs, panels, the application.
class IWindowOwner : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IWINDOWOWNER;

    // With a reference added; nil when it has none.
    virtual IWindow* QueryWindow() const = 0; // 3
};

// The application's main window (interface 259 of the application).
class IMainWindow : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IMAINWINDOW;

    // With a reference added.
    virtual IWindow* QueryMainWindow() const = 0; // 3
};
