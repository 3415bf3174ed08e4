#pragma once
#include "HostTypes.h"
#include "UIDList.h"
#include "UIDRef.h"

class ICommand;
class ILinkResource;
class WideString;

// A story's links as the sending-back workflows and the menus see them.

// Fills out (when given) with the story's links, in the order they were made; true when it
// has any. False, and an empty list, for a story without the links interface.
bool CollectStoryLinks(const UIDRef& story, UIDList* out);
// The link resource of the story's first link, with a reference; nil without a link.
ILinkResource* GetStoryLinkObject(const UIDRef& story);
// The name of that link resource for the user; out is untouched when the story has no link.
void GetLinkTitle(WideString& out, const UIDRef& story);
// The story has a text model, is linked (a raw document is kept with it), has links and is
// not locked.
bool IsLinkedEditableStory(const UIDRef& story);
// A story-modification command for the story with the three flags in order, unprocessed, with
// a reference for the caller; nil when it cannot be made.
ICommand* RestoreStoryModificationState(const UIDRef& story, int16 text, int16 formatting, int16 other);
