#pragma once
#include "UIDRef.h"

class ILinkResource;

// Before the host reads a story's changed remote document in again: the story gets its export
// flags, is released from its link's hold, and its ICML as it stands becomes its local
// snapshot, so the merge that follows keeps the local edits. A cancelled export leaves the
// global error 2; any other failure is logged and reported ("1399UF", the resource's URI) as
// the global error 2 with its message. The snapshot is kept as it was on every failure.
void PrepareStoryUpdate(const UIDRef& story, const ILinkResource* resource);
