#pragma once
#include "UIDList.h"
#include "UIDRef.h"
#include "WideString.h"

class ILinkResource;

// The links of a story and the tests on them that the send-back workflows share.

// True when the story is the object of at least one link of its document's link manager; the
// links, in the manager's order, go to out when given.
bool CollectStoryLinks(const UIDRef& story, UIDList* out);
// The link resource of the story's first link, with a reference; nil when it has none.
ILinkResource* GetStoryLinkObject(const UIDRef& story);
// The display name of that resource (from its URI); out is untouched when the story has no link.
void GetLinkTitle(WideString& out, const UIDRef& story);
// The story has a text model, a last remote raw document, links, and is not locked.
bool IsLinkedEditableStory(const UIDRef& story);
