#pragma once
#include "UIDRef.h"

class IPMUnknown;

// The one story of the process whose ICML is being exported, so that what the export asks of
// the story meanwhile can tell (the script provider answers nothing for it then).

// Marks the story for the scope's life; the mark goes however the scope ends, exceptions
// included. Scopes do not nest: an inner one clears the mark when it ends.
class StoryBeingExportedScope
{
public:
    explicit StoryBeingExportedScope(const UIDRef& story);
    ~StoryBeingExportedScope();
    StoryBeingExportedScope(const StoryBeingExportedScope&) = delete;
    StoryBeingExportedScope& operator=(const StoryBeingExportedScope&) = delete;
};

// False while no export runs; true for nil while one runs; otherwise whether the object's
// UIDRef is the story being exported.
bool IsStoryBeingExported(const IPMUnknown* object);
