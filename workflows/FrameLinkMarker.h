#pragma once
#include "HostTypes.h"
#include "UIDRef.h"

class IDataBase;

// The link-frame marker: an adornment on the page items that show a linked story's frames.
// Puts it on (or takes it off) every page item of the thread from the first frame that does not
// have it as wanted, with one host command for all; no command when none needs it.
void SetFrameLinkMarker(IDataBase* database, UID firstFrame, bool on);
// The same from the story's first frame; nothing for a story without frames.
void SetStoryFramesLinkMarker(const UIDRef& story, bool on);
