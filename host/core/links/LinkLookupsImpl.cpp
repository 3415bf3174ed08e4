/*
 * Answers two questions about links: which ones belong to an object, and which file a link points
 * to. Both are interfaces added to existing classes, so the registration function must run before
 * anyone queries them. Neither keeps state; every answer comes from the document's link manager or
 * from the link's resource at the time of the call.
 */
#include "links/LinkLookupsImpl.h"

#include "HostHyperlinkIDs.h"
#include "HostStoryExportIDs.h"
#include "IDataBase.h"
#include "IFileURIUtils.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ImplementationRegistration.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "objects/ObjectModel.h"

namespace Host
{
namespace
{
// Registration passes pointers to these entries; at namespace scope they stay valid while the
// program runs.
const ImplementationRegistration kLinkLookupImplementations[] = {
    MakeImplementationRegistration<LinksOfObjectImpl>(kLinksOfObjectImpl),
    MakeImplementationRegistration<LinkUtilsImpl>(kLinkUtilsImpl),
};
} // namespace

void LinksOfObjectImpl::GetLinks(UIDList* links) const
{
    if (!links)
        return;
    IDataBase* database = ::GetDataBase(this);
    const UID self = ::GetUID(this);
    *links = UIDList(database);
    InterfacePtr<ILinkManager> manager(database, database ? database->GetRootUID() : kInvalidUID,
                                       IID_ILINKMANAGER);
    // An object without a UID gets a count of 0, so that it can't match links whose object is
    // invalid.
    for (int32 i = 0, count = manager && self != kInvalidUID ? manager->CountLinks() : 0; i < count; ++i)
    {
        const UID uid = manager->GetNthLink(i);
        InterfacePtr<ILink> link(database, uid, IID_ILINK);
        if (link && link->GetObject() == self)
            links->Append(uid);
    }
}

bool16 LinkUtilsImpl::GetLinkFile(const ILink* link, IDFile* file) const
{
    if (!link || !file)
        return kFalse;
    InterfacePtr<ILinkResource> resource(::GetDataBase(link), link->GetResource(), IID_ILINKRESOURCE);
    Utils<IFileURIUtils> files;
    // The conversion writes to a local, so the caller's file changes only on success.
    IDFile found;
    if (!resource || !files || !files->URIToFile(resource->GetURI(), found))
        return kFalse;
    *file = found;
    return kTrue;
}

void RegisterHostLinkLookups(ObjectModel& model)
{
    // The implementations are registered first, then the bindings that name them by ID.
    for (const ImplementationRegistration& node : kLinkLookupImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);
    const InterfaceBinding links{IID_ILINKSOFOBJECT, kLinksOfObjectImpl, kHostPluginID};
    // Stories and hyperlinks share one implementation, which tells its owner by UID and so needs
    // nothing specific to a class.
    for (const ClassID objectClass : {kTextStoryBoss, kLockedStoryBoss, kHyperlinkBoss})
        model.AddInterfaces(objectClass, kHostPluginID, {links}, nullptr);
    model.AddInterfaces(kUtilsBoss, kHostPluginID, {{IID_ILINKUTILS, kLinkUtilsImpl, kHostPluginID}}, nullptr);
}
} // namespace Host
