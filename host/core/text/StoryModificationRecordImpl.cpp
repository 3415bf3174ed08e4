/*
 * Tells whether a story has changed since its counters were last recorded, by comparing stored
 * copies with the text model's current ones. Reset takes the new baseline, and the stream keeps it
 * between sessions.
 */
#include "text/StoryModificationRecordImpl.h"

#include "IPMStream.h"
#include "ITextModel.h"
#include "InterfacePtr.h"

namespace Host
{
namespace
{
constexpr int32 kCounterCount = 3;
}

bool StoryModificationRecordImpl::CurrentCounters(int32 (&counters)[3]) const
{
    InterfacePtr<ITextModel> text(this, IID_ITEXTMODEL);
    if (!text)
        return false;
    counters[0] = text->GetTextChangeCount();
    counters[1] = text->GetFormatChangeCount();
    counters[2] = text->GetOtherChangeCount();
    return true;
}

void StoryModificationRecordImpl::Reset()
{
    int32 counters[3];
    // Without a text model the old baseline stays, and PreDirty is not called.
    if (!CurrentCounters(counters))
        return;
    PreDirty();
    for (int i = 0; i < kCounterCount; ++i)
        fStored[i] = counters[i];
}

bool16 StoryModificationRecordImpl::Unchanged(int32 index) const
{
    int32 counters[3];
    // A missing text model counts as changed. A stored 4 against a current 5 also gives kFalse;
    // only equality matters, not the size of the difference.
    return CurrentCounters(counters) && fStored[index] == counters[index] ? kTrue : kFalse;
}

void StoryModificationRecordImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    int32 count = kCounterCount;
    int32 stored[3] = {fStored[0], fStored[1], fStored[2]};
    stream->XferInt32(count);
    // The count guards the layout: any number but 3 fails the stream before a counter is read.
    if (stream->IsReading() && count != kCounterCount)
    {
        stream->SetStreamState(IPMStream::kStreamStateFailure);
        return;
    }
    for (int32& value : stored)
        stream->XferInt32(value);
    if (stream->IsReading() && stream->GetStreamState() == IPMStream::kStreamStateGood)
        for (int i = 0; i < kCounterCount; ++i)
            fStored[i] = stored[i];
}
} // namespace Host
