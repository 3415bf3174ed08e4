#pragma once
#include "HostTypes.h"
#include "UIDRef.h"

class IPMStream;

// Writes one story as ICML into the stream through the host's ICML export (103682). The story
// and its nested story are first prepared (PrepareStoryForExport); then the document is made
// fit for the export inside an abortable sequence named "Accept All" (story flags, tracked
// changes accepted or not by the flag, unique destination names, the destinations the story
// does not need deleted), which is aborted afterwards: the document, its undo history and its
// hyperlink names are left as they were. Frame threads are hidden and alerts off for the call,
// and restored.
//
// Results: the export's own code; 111639 when the export raised; 2 (the global error cleared)
// when it stopped (111646) because the user cancelled a progress bar; 1 without the export.
[[nodiscard]] ErrorCode ExportStoryToICML(const UIDRef& story, IPMStream* stream, bool16 accept);

// Host command 42100 on the story, with its first and second flags as given; its result.
[[nodiscard]] ErrorCode ApplyStoryFlagsCommand(const UIDRef& story, bool16 first, bool16 second);
