/*
 * Serves stream reads from the IXferBytes that a holder interface on the same boss supplies,
 * looking it up again for each operation. It keeps only its own state and position, which are
 * combined with or updated from those bytes.
 */
#include "streams/XferBytesStream.h"

#include <cstring>

#include "InterfacePtr.h"

namespace Host
{
IXferBytes* XferBytesStreamImpl::Bytes() const
{
    InterfacePtr<IXferBytesHolder> holder(this, UseDefaultIID());
    return holder ? holder->GetXferBytes() : nullptr;
}

int32 XferBytesStreamImpl::XferByte(uint8* buffer, int32 count)
{
    if (!buffer || count <= 0)
        return 0;
    IXferBytes* bytes = Bytes();
    const uint32 done = bytes ? bytes->Read(buffer, static_cast<uint32>(count)) : 0;
    // A short or impossible read leaves zeros in the rest of the buffer. End of file is set only
    // over a good state, so a worse one isn't hidden.
    if (done < static_cast<uint32>(count))
    {
        std::memset(buffer + done, 0, static_cast<size_t>(count) - done);
        if (fState == kStreamStateGood)
            fState = kStreamStateEOF;
    }
    fPosition += done;
    return static_cast<int32>(done);
}

int32 XferBytesStreamImpl::GetStreamState() const
{
    IXferBytes* bytes = Bytes();
    const int32 bytesState = bytes ? static_cast<int32>(bytes->GetStreamState()) : int32{kStreamStateFailure};
    // The larger state value wins; with no bytes to ask, failure takes part in the comparison.
    return bytesState > fState ? bytesState : fState;
}

bool16 XferBytesStreamImpl::Open()
{
    fState = kStreamStateGood;
    fPosition = 0;
    return Bytes() ? kTrue : kFalse;
}

int64 XferBytesStreamImpl::Seek(int64 offset, int32 mode)
{
    IXferBytes* bytes = Bytes();
    if (!bytes)
        return -1;
    // The sign is turned because the two interfaces count from the end in opposite directions: -4
    // here becomes 4 there.
    if (mode == kSeekFromEnd)
        fPosition = static_cast<int64>(bytes->Seek(-offset, IXferBytes::kSeekFromEnd));
    else if (mode == kSeekFromCurrent)
        fPosition = static_cast<int64>(bytes->Seek(offset, IXferBytes::kSeekRelative));
    else
        fPosition = static_cast<int64>(bytes->Seek(offset < 0 ? 0 : offset, IXferBytes::kSeekFromStart));
    if (fState == kStreamStateEOF)
        fState = kStreamStateGood;
    return fPosition;
}
} // namespace Host
