/*
 * Reads from a byte range or writes into a vector, with one position shared by transfers and
 * seeks. Short reads are filled with zeros and set the end-of-file state, while use after closing
 * sets a failure state that blocks later transfers. Only streams from the New... functions count
 * references and delete themselves.
 */
#include "streams/MemoryStream.h"

#include <cstring>
#include <new>

#include "StreamUtil.h"

namespace Host
{
MemoryStream::MemoryStream(const uint8* bytes, size_t length)
    : fReading(true), fReadBytes(bytes), fReadLength(length)
{
}

MemoryStream::MemoryStream(std::vector<uint8>* target) : fReading(false), fTarget(target)
{
    // Starts after the existing contents, so they are kept unless the caller seeks back.
    fPosition = target ? target->size() : 0;
}

MemoryStream* MemoryStream::NewReadCopy(const void* bytes, size_t length)
{
    auto* stream = new (std::nothrow) MemoryStream(nullptr, 0);
    if (!stream)
        return nullptr;
    if (bytes && length)
        stream->fOwnedCopy.assign(static_cast<const uint8*>(bytes),
                                  static_cast<const uint8*>(bytes) + length);
    // Set after the copy is made, because the read pointer must refer to the stream's own storage
    // and not to the caller's bytes.
    stream->fReadBytes = stream->fOwnedCopy.data();
    stream->fReadLength = stream->fOwnedCopy.size();
    stream->fCounted = true;
    stream->fRefCount = 1;
    return stream;
}

MemoryStream* MemoryStream::NewWriter(std::vector<uint8>* target)
{
    auto* stream = new (std::nothrow) MemoryStream(target);
    if (!stream)
        return nullptr;
    stream->fCounted = true;
    stream->fRefCount = 1;
    return stream;
}

IPMUnknown* MemoryStream::QueryInterface(PMIID interfaceID) const
{
    if (interfaceID != IID_IPMSTREAM && interfaceID != IID_IOWNER)
        return nullptr;
    AddRef();
    return const_cast<MemoryStream*>(this);
}

void MemoryStream::AddRef() const
{
    if (fCounted)
        fRefCount.fetch_add(1);
}

void MemoryStream::Release() const
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    if (fCounted && fRefCount.fetch_sub(1) == 1)
        delete this;
}

size_t MemoryStream::Remaining() const
{
    return fReading && fPosition < fReadLength ? fReadLength - fPosition : 0;
}

int32 MemoryStream::XferByte(uint8* buffer, int32 count)
{
    if (count <= 0 || !buffer)
        return 0;
    if (fClosed || fState == kStreamStateFailure)
    {
        // Readers get zeros rather than whatever the buffer held before.
        if (fReading)
            std::memset(buffer, 0, static_cast<size_t>(count));
        fState = kStreamStateFailure;
        return 0;
    }
    const size_t wanted = static_cast<size_t>(count);
    if (fReading)
    {
        // With 3 bytes left and 8 wanted, 3 are copied, 5 are zeroed, the state becomes end of
        // file and 3 is returned.
        const size_t done = wanted < Remaining() ? wanted : Remaining();
        if (done)
            std::memcpy(buffer, fReadBytes + fPosition, done);
        if (done < wanted)
        {
            std::memset(buffer + done, 0, wanted - done);
            fState = kStreamStateEOF;
        }
        fPosition += done;
        return static_cast<int32>(done);
    }
    if (!fTarget)
    {
        fState = kStreamStateFailure;
        return 0;
    }
    // Grows the vector only past its end: at position 8 of 10 bytes, writing 4 overwrites two and
    // extends it to 12.
    if (fPosition + wanted > fTarget->size())
        fTarget->resize(fPosition + wanted);
    std::memcpy(fTarget->data() + fPosition, buffer, wanted);
    fPosition += wanted;
    return count;
}

// Cuts a written vector at the current position; a reading stream is left as it is.
void MemoryStream::SetEndOfStream()
{
    if (!fReading && fTarget && fPosition < fTarget->size())
        fTarget->resize(fPosition);
}

bool16 MemoryStream::Open()
{
    // Only lifts the closed mark: position and state, including a failure, stay as they were.
    fClosed = false;
    return kTrue;
}

int64 MemoryStream::GetLength() const
{
    return static_cast<int64>(fReading ? fReadLength : (fTarget ? fTarget->size() : 0));
}

int64 MemoryStream::Seek(int64 offset, int32 mode)
{
    int64 base = 0;
    if (mode == kSeekFromCurrent)
        base = static_cast<int64>(fPosition);
    else if (mode == kSeekFromEnd)
        base = GetLength();
    // Offsets are added in every mode, so -4 from the end of 10 bytes lands on 6. A target outside
    // 0 to the length returns -1 and moves nothing.
    const int64 target = base + offset;
    if (target < 0 || target > GetLength())
        return -1;
    fPosition = static_cast<size_t>(target);
    // Moving clears end of file so reading can resume, but a failure remains.
    if (fState == kStreamStateEOF)
        fState = kStreamStateGood;
    return target;
}
} // namespace Host

namespace StreamUtil
{
IPMStream* CreatePointerStreamRead(const void* bytes, size_t length)
{
    return Host::MemoryStream::NewReadCopy(bytes, length);
}

IPMStream* CreateVectorStreamWrite(std::vector<uint8>* bytes)
{
    return bytes ? Host::MemoryStream::NewWriter(bytes) : nullptr;
}
} // namespace StreamUtil
