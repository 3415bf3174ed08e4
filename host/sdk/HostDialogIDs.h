#pragma once
#include "IDType.h"

// The host's IDs of its headless dialogs, picked as in HostIDs.h (0x7F0560-0x7F057F).

constexpr ClassID kHeadlessDialogBoss{0x7F0560};
constexpr ImplementationID kDialogMgrImpl{0x7F0561};
constexpr ImplementationID kHeadlessDialogImpl{0x7F0562};
constexpr ImplementationID kHeadlessPanelImpl{0x7F0563};
