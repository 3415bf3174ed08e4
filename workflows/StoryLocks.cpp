/*
 * Tells a locked story by its UID's class, testing database and UID before the lookup.
 */
#include "workflows/StoryLocks.h"

#include "IDataBase.h"

namespace
{
constexpr ClassID kLockedStoryClass{10241};
}

bool IsStoryLocked(const UIDRef& story)
{
    IDataBase* database = story.GetDataBase();
    return database && story.GetUID() != kInvalidUID && database->GetClass(story.GetUID()) == kLockedStoryClass;
}
