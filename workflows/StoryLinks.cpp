/*
 * Reads a story's links and their resource, and builds the command that sets its modification
 * flags. CollectStoryLinks is the base of the other link queries, which use the first link alone.
 */
#include "workflows/StoryLinks.h"

#include "CmdUtils.h"
#include "ICommand.h"
#include "IInt16ListData.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "ILinksOfObject.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "WideString.h"
#include "model/VeltroID.h"
#include "workflows/StoryLocks.h"
#include "workflows/StoryMetadata.h"

bool CollectStoryLinks(const UIDRef& story, UIDList* out)
{
    // Collected into a local list so the count can be returned even when the caller passes no
    // list.
    UIDList links(story.GetDataBase());
    InterfacePtr<ILinksOfObject> ofStory(story, IID_ILINKSOFOBJECT);
    if (ofStory)
        ofStory->GetLinks(&links);
    if (out)
        *out = links;
    return links.Length() > 0;
}

ILinkResource* GetStoryLinkObject(const UIDRef& story)
{
    UIDList links(story.GetDataBase());
    if (!CollectStoryLinks(story, &links))
        return nil;
    InterfacePtr<ILink> link(links.GetRef(0), IID_ILINK);
    if (!link)
        return nil;
    // Gives the reference to the caller, who must release it; GetLinkTitle does so through its own
    // InterfacePtr.
    return InterfacePtr<ILinkResource>(story.GetDataBase(), link->GetResource(), IID_ILINKRESOURCE).forget();
}

void GetLinkTitle(WideString& out, const UIDRef& story)
{
    InterfacePtr<ILinkResource> resource(GetStoryLinkObject(story));
    if (resource)
        out = resource->GetName(kTrue);
}

bool IsLinkedEditableStory(const UIDRef& story)
{
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    // Only the existence of links matters here, so no list is asked for.
    return text && IsLinkedStory(story) && CollectStoryLinks(story, nil) && !IsStoryLocked(story);
}

ICommand* RestoreStoryModificationState(const UIDRef& story, int16 text, int16 formatting, int16 other)
{
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kVTSetStoryModificationStateCmdBoss));
    InterfacePtr<IInt16ListData> flags(command, IID_IINT16LISTDATA);
    // Both are needed: a command without its flag data could not carry the three values, so it is
    // dropped rather than returned half set.
    if (!command || !flags)
        return nil;
    command->SetItemList(UIDList(story));
    flags->Set({text, formatting, other});
    return command.forget();
}
