#pragma once
#include "UIDRef.h"

// A story that cannot be edited: its UID is of the host's locked-story class (10241). False for
// a reference without a database or UID.
bool IsStoryLocked(const UIDRef& story);
