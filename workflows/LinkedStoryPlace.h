#pragma once
#include "HostTypes.h"
#include "UIDRef.h"

class URI;

// A place that replaces a linked story merges the remote document with the story's own text:
// that text, as it stands now, is kept as the story's local snapshot first, so that edits made
// since the last synchronisation (or since a snapshot stored by an earlier merge) are not lost.
//
// Nothing is done, and 0 returned, for a story that is not linked (a place into it takes the
// conversion path). Otherwise the story is prepared as for a re-import of its changed remote
// document (PrepareStoryUpdate): released from its link's hold, its ICML stored as its snapshot.
// A cancelled export leaves the global error 2 without a message; any other failure is
// reported for the URI being placed as the global error 2 with the "1399UF" message, and the
// snapshot is left as it was. Returns the global error code.
[[nodiscard]] ErrorCode PrepareLinkedStoryForPlace(const UIDRef& story, const URI& uri);
