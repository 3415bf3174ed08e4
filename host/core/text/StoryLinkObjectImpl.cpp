/*
 * Stores a story's link state and finds out whether a link points at the story. The stored values
 * play no part in that answer, which comes from searching the links of the manager on the
 * database's root.
 */
#include "text/StoryLinkObjectImpl.h"

#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "IPMStream.h"
#include "InterfacePtr.h"

namespace Host
{
bool16 StoryLinkObjectImpl::IsLinkedObject() const
{
    IDataBase* database = ::GetDataBase(this);
    InterfacePtr<ILinkManager> manager(database, database ? database->GetRootUID() : kInvalidUID, IID_ILINKMANAGER);
    // Without a manager the count is 0 and the answer is kFalse. The search is linear, so its cost
    // grows with the number of links.
    for (int32 i = 0, count = manager ? manager->CountLinks() : 0; i < count; ++i)
    {
        InterfacePtr<ILink> link(database, manager->GetNthLink(i), IID_ILINK);
        if (link && link->GetObject() == ::GetUID(this))
            return kTrue;
    }
    return kFalse;
}

void StoryLinkObjectImpl::SetLocallyModified(bool16 modified)
{
    PreDirty();
    fModified = modified ? kTrue : kFalse;
}

void StoryLinkObjectImpl::SetLinkStatus(bool16 status)
{
    PreDirty();
    fLinkStatus = status ? kTrue : kFalse;
}

void StoryLinkObjectImpl::SetLinkStatusValue(int32 value)
{
    PreDirty();
    fLinkStatusValue = value;
}

void StoryLinkObjectImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    bool16 modified = fModified, linkStatus = fLinkStatus;
    int32 value = fLinkStatusValue;
    stream->XferBool(modified);
    stream->XferBool(linkStatus);
    stream->XferInt32(value);
    if (!stream->IsReading())
        return;
    const bool good = stream->GetStreamState() == IPMStream::kStreamStateGood;
    // After a failed read all three values go back to their defaults, so no partly read state is
    // kept.
    fModified = good && modified ? kTrue : kFalse;
    fLinkStatus = good && linkStatus ? kTrue : kFalse;
    fLinkStatusValue = good ? value : 0;
}
} // namespace Host
