#pragma once
#include "UIDRef.h"

class ILinkResource;
class URI;

// Before the host reads a story's changed remote document in again: the story gets its export
// flags, is released from its link's hold, and its ICML as it stands becomes its local
// snapshot, so the merge that follows keeps the local edits. A cancelled export leaves the
// global error 2; any other failure is logged and reported ("1399UF", the resource's URI) as
// the global error 2 with its message. The snapshot is kept as it was on every failure.
// A nil resource reports an empty URI.
void PrepareStoryUpdate(const UIDRef& story, const ILinkResource* resource);

// The same for a story about to be merged with the document at uri (a place onto it): uri is
// the one a failure names.
void PrepareStoryUpdate(const UIDRef& story, const URI& uri);
