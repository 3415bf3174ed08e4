#include "workflows/StoryLinks.h"

#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "remote/LinkURI.h"
#include "workflows/StoryLocks.h"
#include "workflows/StoryMetadata.h"

bool CollectStoryLinks(const UIDRef& story, UIDList* out)
{
    IDataBase* database = story.GetDataBase();
    InterfacePtr<ILinkManager> manager(database, database ? database->GetRootUID() : kInvalidUID, IID_ILINKMANAGER);
    UIDList links(database);
    for (int32 i = 0, count = manager ? manager->CountLinks() : 0; i < count; ++i)
    {
        InterfacePtr<ILink> link(database, manager->GetNthLink(i), IID_ILINK);
        if (link && link->GetObject() == story.GetUID())
            links.Append(manager->GetNthLink(i));
    }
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
    InterfacePtr<ILinkResource> resource(story.GetDataBase(), link ? link->GetResource() : kInvalidUID,
                                         IID_ILINKRESOURCE);
    return resource.forget();
}

void GetLinkTitle(WideString& out, const UIDRef& story)
{
    InterfacePtr<ILinkResource> resource(GetStoryLinkObject(story));
    if (resource)
        out = GetLinkURIDisplayName(resource->GetURI());
}

bool IsLinkedEditableStory(const UIDRef& story)
{
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    return text && IsLinkedStory(story) && CollectStoryLinks(story, nullptr) && !IsStoryLocked(story);
}
