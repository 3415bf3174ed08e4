#pragma once
#include "IDType.h"

// The host's IDs of its hyperlink model that the plug-ins know only by name, picked as in
// HostIDs.h from the range 0x7F0000-0x7FFFFF (0x7F0600-0x7F063F).

// A hyperlink, its text source, and the three kinds of destination the ICML subset carries.
constexpr ClassID kHyperlinkBoss{0x7F0600};
constexpr ClassID kHyperlinkTextSourceBoss{0x7F0601};
constexpr ClassID kHyperlinkURLDestinationBoss{0x7F0602};
constexpr ClassID kHyperlinkListDestinationBoss{0x7F0603};
constexpr ClassID kHyperlinkTextAnchorBoss{0x7F0604};
// Commands made by the hyperlink utilities (79135): rename a destination (item list: the
// destination; 4151: the new name), delete destinations (item list).
constexpr ClassID kRenameHyperlinkDestinationCmdBoss{0x7F0605};
constexpr ClassID kDeleteHyperlinkDestinationsCmdBoss{0x7F0606};

constexpr ImplementationID kHyperlinkImpl{0x7F0610};
constexpr ImplementationID kHyperlinkTextSourceImpl{0x7F0611};
constexpr ImplementationID kHyperlinkTextSourceRangeImpl{0x7F061B};
constexpr ImplementationID kHyperlinkDestinationImpl{0x7F0612};
constexpr ImplementationID kHyperlinkTextAnchorImpl{0x7F0613};
constexpr ImplementationID kHyperlinkTextMarkerImpl{0x7F0614};
constexpr ImplementationID kHyperlinkTableImpl{0x7F0615};
constexpr ImplementationID kHyperlinkUtilsImpl{0x7F0616};
constexpr ImplementationID kHyperlinkValidityImpl{0x7F0617};
constexpr ImplementationID kHyperlinkFacadeImpl{0x7F0618};
constexpr ImplementationID kRenameHyperlinkDestinationCmdImpl{0x7F0619};
constexpr ImplementationID kDeleteHyperlinkDestinationsCmdImpl{0x7F061A};
