#pragma once
#include "IDType.h"

// The host's IDs of its selection machinery that the plug-ins know only by name, picked as in
// HostIDs.h from the range 0x7F0000-0x7FFFFF (0x7F0540-0x7F055F).

constexpr ImplementationID kSelectionManagerImpl{0x7F0540};
constexpr ImplementationID kIntegratorSuiteImpl{0x7F0541};
constexpr ImplementationID kLayoutTargetImpl{0x7F0542};
constexpr ImplementationID kTextTargetImpl{0x7F0543};
constexpr ImplementationID kTableTargetImpl{0x7F0544};
// kPageItemUtilsImpl (650) is in HostIDs.h.
constexpr ImplementationID kTextFrameColumnImpl{0x7F0546};

// The concrete selection objects: page items in a layout, a text range, a table. Each carries
// its target and the import facility; the plug-ins add their suites' concrete parts to them.
constexpr ClassID kLayoutSelectionBoss{0x7F0550};
constexpr ClassID kTextSelectionBoss{0x7F0551};
constexpr ClassID kTableSelectionBoss{0x7F0552};
