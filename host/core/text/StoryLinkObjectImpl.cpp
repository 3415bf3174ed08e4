#include "text/StoryLinkObjectImpl.h"

#include "IPMStream.h"

namespace Host
{
void StoryLinkObjectImpl::SetLocallyModified(bool16 modified)
{
    PreDirty();
    fModified = modified ? kTrue : kFalse;
}

void StoryLinkObjectImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    bool16 modified = fModified;
    stream->XferBool(modified);
    if (stream->IsReading())
        fModified =
            stream->GetStreamState() == IPMStream::kStreamStateGood && modified == kTrue ? kTrue : kFalse;
}
} // namespace Host
