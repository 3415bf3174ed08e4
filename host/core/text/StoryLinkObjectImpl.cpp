#include "text/StoryLinkObjectImpl.h"

#include "IPMStream.h"

namespace Host
{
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
    fModified = good && modified ? kTrue : kFalse;
    fLinkStatus = good && linkStatus ? kTrue : kFalse;
    fLinkStatusValue = good ? value : 0;
}
} // namespace Host
