#pragma once
#include "HostTypes.h"
#include "UIDList.h"
#include "UIDRef.h"

// The destinations of a freshly imported story's hyperlinks, brought up to date by the host.

// The hyperlinks of the story's text (their sources, in text order) that name a destination
// which is out of date or missing. False, with the list empty, when there is none (or no text
// model or hyperlink utilities).
bool CollectHyperlinksToUpdate(UIDList& hyperlinks, const UIDRef& story);

// Updates each such hyperlink through the host's facade, under a bar titled "Update Hyperlink
// Destinations" (one task per hyperlink, none without hyperlinks), alerts off for each call. A
// failing update is cleared, not reported. 0, or 2 when the user cancelled the bar (the walk
// stops there).
[[nodiscard]] ErrorCode UpdateHyperlinkDestinations(const UIDRef& story);
