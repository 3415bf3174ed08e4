#pragma once
#include "UIDRef.h"

// A story and what it holds made ready for the host's ICML export, outside any command
// sequence (the preparation changes nothing that undo knows of).

// Prepares each object of the story's chain (767), from the story itself, whose class takes
// export preparation (620 answering 46598), through the document utilities (46628) in the
// context of the export's scripting client; an object already prepared is left as it is. Then
// the same for the chain of the story's nested story. Nothing for a story without a chain; an
// object is skipped when the client, its engine or the utilities are missing.
void PrepareStoryForExport(const UIDRef& story);

// The story of the first note (class 10245 answering 51781) among the items the story's text
// owns; the nil UIDRef when there is none or the story has no text model.
[[nodiscard]] UIDRef FindNestedStory(const UIDRef& story);
