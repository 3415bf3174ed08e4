/*
 * Offers link operations on UIDs to callers outside the link model and reports the outcome as a
 * return value. The work is done by the shared functions and the link manager; this layer checks
 * arguments, deletes links and decides when a resource goes with them.
 */
#include "links/LinkFacadeImpl.h"

#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "InterfacePtr.h"
#include "links/LinkObjects.h"

namespace Host
{
ErrorCode LinkFacadeImpl::CreateResource(IDataBase* database, const URI& uri, int32, const WideString&, UID& out)
{
    if (!database || uri.GetURI().IsEmpty())
        return kFailure;
    // A URI the document already knows gives the existing resource, so two calls with the same URI
    // return the same UID.
    out = FindOrCreateLinkResource(database, uri).GetUID();
    return out == kInvalidUID ? kFailure : kSuccess;
}

ErrorCode LinkFacadeImpl::CreateLink(IDataBase* database, IPMUnknown*, int32, UID object, UID resource, bool16,
                                     UID& out)
{
    // Asking for the interface checks that the UID really names a link resource.
    InterfacePtr<ILinkResource> linked(database, resource, IID_ILINKRESOURCE);
    if (!database || !linked || object == kInvalidUID || !database->IsValidUID(object))
        return kFailure;
    // The qualifier is needed: inside this class the plain name finds the member function, not the
    // shared one.
    out = Host::CreateLink(database, object, resource).GetUID();
    return out == kInvalidUID ? kFailure : kSuccess;
}

ErrorCode LinkFacadeImpl::RemoveLinks(const UIDList& links, bool16 deleteResources, bool16)
{
    IDataBase* database = links.GetDataBase();
    for (int32 i = 0; i < links.Length(); ++i)
    {
        InterfacePtr<ILink> link(database, links[i], IID_ILINK);
        // Stops at the first UID that is no link; links deleted before it stay deleted.
        if (!link)
            return kFailure;
        // Read before the deletion, since the link can't be asked afterwards.
        const UID resource = link->GetResource();
        database->DeleteUID(links[i]);
        if (!deleteResources)
            continue;
        InterfacePtr<ILinkManager> manager(database, database->GetRootUID(), IID_ILINKMANAGER);
        UIDList others(database);
        if (manager)
            manager->QueryLinksOfResource(resource, 0, others);
        // The deleted link is no longer counted here, so a resource shared by two listed links
        // goes with the second. The interface test skips a UID that names no resource.
        if (others.Length() == 0 && InterfacePtr<ILinkResource>(database, resource, IID_ILINKRESOURCE))
            database->DeleteUID(resource);
    }
    return kSuccess;
}

ErrorCode LinkFacadeImpl::MarkLinksUpToDate(const UIDList& links, bool16 upToDate)
{
    for (int32 i = 0; i < links.Length(); ++i)
        if (InterfacePtr<ILink> link(links.GetDataBase(), links[i], IID_ILINK); link)
            link->SetUpToDate(upToDate);
    return kSuccess;
}

bool16 LinkFacadeImpl::CanUpdateLink(const UIDRef& link)
{
    InterfacePtr<ILink> linked(link, IID_ILINK);
    InterfacePtr<ILinkResource> resource(link.GetDataBase(), linked ? linked->GetResource() : kInvalidUID,
                                         IID_ILINKRESOURCE);
    // Without a link the resource is nil too, so the first test also guards the use of linked in
    // the second.
    if (!resource || linked->IsUpToDate())
        return kFalse;
    // A resource in any other state, such as kStatusUnknown, can't be updated from.
    const int32 state = resource->GetState();
    return state == ILinkResource::kCurrent || state == ILinkResource::kOutOfDate ? kTrue : kFalse;
}
} // namespace Host
