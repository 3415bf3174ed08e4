/*
 * Changes and streams the frame-threads flag.
 */
#include "prefs/FrameThreadsSettingImpl.h"

#include "IPMStream.h"

namespace Host
{
void FrameThreadsSettingImpl::SetFrameThreadsShown(bool16 shown)
{
    // PreDirty has to come before the flag changes.
    PreDirty();
    fShown = shown ? kTrue : kFalse;
}

void FrameThreadsSettingImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    bool16 shown = fShown;
    stream->XferBool(shown);
    // A failed read, or any value but kTrue, gives kFalse.
    if (stream->IsReading())
        fShown = stream->GetStreamState() == IPMStream::kStreamStateGood && shown == kTrue ? kTrue : kFalse;
}
} // namespace Host
