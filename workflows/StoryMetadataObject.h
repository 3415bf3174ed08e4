#pragma once
#include "IMetadataObject.h"
#include "UIDRef.h"
#include "foundation/TimeValues.h"

class VTRemoteAsset;

// The creation date as the host's metadata keeps it: the UTC date and time of the ticks, both
// marked known. A time the calendar cannot show (kNoTime) gives zeros, still marked known.
MetadataDate MetadataDateOf(TimeTicks ticks);

// Gives a story that has no metadata object yet one, filled from the remote version (its
// creators' names, creation date and provider), and records the version's resource path (one
// leading "/" removed) as the story's remote source. A story that has one already, or lacks
// the link object or its metadata reference, is left alone. Sets no error of its own.
void CreateStoryMetadataObject(const UIDRef& story, const VTRemoteAsset& version);
