/*
 * Decides whether a place needs its story prepared first, and takes the outcome from the global
 * error code.
 */
#include "workflows/LinkedStoryPlace.h"

#include "ErrorUtils.h"
#include "workflows/PrepareStoryUpdate.h"
#include "workflows/StoryMetadata.h"

ErrorCode PrepareLinkedStoryForPlace(const UIDRef& story, const URI& uri)
{
    if (!IsLinkedStory(story))
        return kSuccess;
    PrepareStoryUpdate(story, uri);
    return ErrorUtils::PMGetGlobalErrorCode();
}
