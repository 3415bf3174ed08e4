/*
 * Finds the links of an object by walking every link of the document's manager, so each call costs
 * the full link count.
 */
#include "links/LinksOfObjectImpl.h"

#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "InterfacePtr.h"

namespace Host
{
void LinksOfObjectImpl::GetLinks(UIDList* links) const
{
    if (!links)
        return;
    IDataBase* database = ::GetDataBase(this);
    UIDList& out = *links;
    out = UIDList(database);
    InterfacePtr<ILinkManager> manager(database, database ? database->GetRootUID() : kInvalidUID, IID_ILINKMANAGER);
    for (int32 i = 0, count = manager ? manager->CountLinks() : 0; i < count; ++i)
    {
        const UID uid = manager->GetNthLink(i);
        InterfacePtr<ILink> link(database, uid, IID_ILINK);
        // UIDs alone can be compared because the link and this object share one database.
        if (link && link->GetObject() == ::GetUID(this))
            out.Append(uid);
    }
}
} // namespace Host
