/*
 * Passes a stream's writes, seeks and flushes to a set of transfer bytes and counts what they
 * accept. Closing flushes once and makes later writes, flushes and seeks do nothing, while the
 * state still comes from the transfer bytes.
 */
#include "streams/XferBytesWriteStream.h"

#include <new>

#include "IXferBytes.h"
#include "StreamUtil.h"

namespace Host
{
IPMUnknown* XferBytesWriteStream::QueryInterface(PMIID interfaceID) const
{
    if (interfaceID != IID_IPMSTREAM && interfaceID != IID_IOWNER)
        return nullptr;
    AddRef();
    // The same object answers for both interfaces; the reference added above belongs to the
    // caller.
    return const_cast<XferBytesWriteStream*>(this);
}

void XferBytesWriteStream::Release() const
{
    if (fRefCount.fetch_sub(1) == 1)
        delete this;
}

int32 XferBytesWriteStream::XferByte(uint8* buffer, int32 count)
{
    if (fClosed || !buffer || count <= 0)
        return 0;
    const uint32 written = fBytes->Write(buffer, static_cast<uint32>(count));
    // Counts accepted bytes, not requested ones: if 6 of 10 are taken, Tell grows by 6.
    fWritten += written;
    return static_cast<int32>(written);
}

int32 XferBytesWriteStream::GetStreamState() const
{
    return fBytes->GetStreamState();
}

void XferBytesWriteStream::Flush()
{
    if (!fClosed)
        fBytes->Flush();
}

void XferBytesWriteStream::SetEndOfStream()
{
    if (!fClosed)
        fBytes->SetEndOfStream();
}

int64 XferBytesWriteStream::Seek(int64 offset, int32 mode)
{
    return fClosed ? -1 : static_cast<int64>(fBytes->Seek(offset, mode));
}

void XferBytesWriteStream::Close()
{
    if (fClosed)
        return;
    fBytes->Flush();
    fClosed = true;
}
} // namespace Host

namespace StreamUtil
{
IPMStream* CreateMemoryStreamWrite(IXferBytes* bytes, int32, int32)
{
    // The stream starts with one reference, the caller's; null bytes or a failed allocation give
    // null.
    return bytes ? new (std::nothrow) Host::XferBytesWriteStream(bytes) : nullptr;
}
} // namespace StreamUtil
