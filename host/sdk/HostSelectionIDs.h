#pragma once
#include "IDType.h"

// The host's IDs of its selection machinery that the plug-ins know only by name, picked as in
// HostIDs.h from the range 0x7F0000-0x7FFFFF (0x7F0540-0x7F055F for implementations).

constexpr ImplementationID kSelectionManagerImpl{0x7F0540};
constexpr ImplementationID kIntegratorSuiteImpl{0x7F0541};
