/*
 * Holds a story's text and counts its changes. Edits and copies first clamp their range to the
 * text, and each edit passes through NoteChange, which marks the object dirty before anything is
 * altered.
 */
#include "text/TextModelImpl.h"

#include <climits>

#include "HostStoryExportIDs.h"
#include "IPMStream.h"

namespace Host
{
// Position is clamped first because count depends on it: in a text of 5 units, position 3 and
// count 10 become 3 and 2.
void TextModelImpl::Clamp(int32& position, int32& count) const
{
    const int32 length = fText.NumUTF16TextChars();
    position = position < 0 ? 0 : (position > length ? length : position);
    count = count < 0 ? 0 : (count > length - position ? length - position : count);
}

void TextModelImpl::Replace(int32 position, int32 count, const WideString& text)
{
    Clamp(position, count);
    // This must come before the text is touched, as it calls PreDirty.
    NoteChange(kTextChange);
    fText.Remove(position, count);
    fText.Insert(position, text.GrabUTF16Buffer(), static_cast<size_t>(text.NumUTF16TextChars()));
}

WideString TextModelImpl::CopyText(int32 position, int32 count) const
{
    Clamp(position, count);
    return WideString(fText.GrabUTF16Buffer() + position, static_cast<size_t>(count));
}

void TextModelImpl::NoteChange(ChangeKind kind)
{
    PreDirty();
    // The counter stops at INT32_MAX instead of overflowing to a negative value, which ReadWrite
    // would refuse.
    if (fCounts[kind] < INT32_MAX)
        ++fCounts[kind];
}

IPMUnknown* TextModelImpl::QueryStrand(ClassID strand, PMIID interfaceID) const
{
    return strand == kOwnedItemStrandBoss && interfaceID == IID_IOWNEDITEMS ? QueryInterface(interfaceID) : nil;
}

IPMUnknown* TextModelImpl::QueryFrameList() const
{
    return QueryInterface(IID_IFRAMELIST);
}

void TextModelImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    WideString text = fText;
    int32 counts[3] = {fCounts[0], fCounts[1], fCounts[2]};
    text.ReadWrite(stream);
    for (int32& count : counts)
        stream->XferInt32(count);
    // Text and counters are taken over together or not at all; a negative counter marks the data
    // as damaged.
    if (stream->IsReading() && stream->GetStreamState() == IPMStream::kStreamStateGood && counts[0] >= 0 &&
        counts[1] >= 0 && counts[2] >= 0)
    {
        fText = text;
        for (int i = 0; i < 3; ++i)
            fCounts[i] = counts[i];
    }
}
} // namespace Host
