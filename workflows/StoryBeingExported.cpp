/*
 * Keeps a process-wide flag and story reference that the scope sets and clears, so the query can
 * compare an object's database and UID with the story under export.
 */
#include "workflows/StoryBeingExported.h"

#include "IDataBase.h"

namespace
{
// Exports run on the main thread only.
bool gExporting = false;
UIDRef gStory;
} // namespace

StoryBeingExportedScope::StoryBeingExportedScope(const UIDRef& story)
{
    gExporting = true;
    gStory = story;
}

StoryBeingExportedScope::~StoryBeingExportedScope()
{
    gExporting = false;
    gStory = UIDRef();
}

bool IsStoryBeingExported(const IPMUnknown* object)
{
    if (!gExporting)
        return false;
    if (!object)
        return true;
    return UIDRef(::GetDataBase(object), ::GetUID(object)) == gStory;
}
