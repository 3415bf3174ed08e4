#pragma once
#include "IDType.h"

// The host's IDs of its user interface that the plug-ins know only by name: picked, as in
// HostIDs.h, from the range 0x7F0000-0x7FFFFF.

// ---- Classes -------------------------------------------------------------------------------
// The application's main window.
constexpr ClassID kMainWindowBoss{0x7F0110};

// ---- Services ------------------------------------------------------------------------------
// Providers of this service carry an IActionFilter; the host asks each one about every
// action when it builds its action table.
constexpr ServiceID kActionFilterService{0x7F0310};

// ---- Implementations -----------------------------------------------------------------------
constexpr ImplementationID kProgressBarManagerImpl{0x7F0230};
constexpr ImplementationID kMainWindowImpl{0x7F0231};
constexpr ImplementationID kWindowOwnerImpl{0x7F0232};
constexpr ImplementationID kWindowImpl{0x7F0233};
// A service provider whose service is action filtering, for bosses that carry an
// IActionFilter.
constexpr ImplementationID kCActionFilterProviderImpl{0x7F0234};

// ---- Action states (bits of an action-state list's state) ----------------------------------
constexpr int16 kDisabled_Unselected = 0;
constexpr int16 kEnabledAction = 0x1;
constexpr int16 kSelectedAction = 0x2;
