#pragma once
#include "UIDRef.h"

// Turns a reference to a text frame's column (an object with the host's text-frame interface,
// 5837) into a reference to the story that the frame shows, in the same database. Any other
// reference (a story already, a page item, nil) is left as it is.
void FrameToStoryRef(UIDRef& ref);
