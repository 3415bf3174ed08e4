#pragma once
#include "IDType.h"

// The host's IDs of the pieces a story's export asks (links of objects, link utilities, the
// export preparation of a story's chain and its nested stories), picked as in HostIDs.h from
// the range 0x7F0000-0x7FFFFF (0x7F0700-0x7F073F).

constexpr ImplementationID kLinksOfObjectImpl{0x7F0700};
constexpr ImplementationID kLinkUtilsImpl{0x7F0701};
