/*
 * Reads, writes and seeks over a single owned block, with a position and a state shared by all
 * calls. Write needs the good state and grows the block on demand; a short read or a failure ends
 * that state, and Seek, SetEndOfStream, AdoptBlock or ReleaseBlock restores it. An adopted block
 * is read-only until it is released or replaced by nil.
 */
#include "workflows/ArMemoryXferBytes.h"

#include <algorithm>
#include <cstring>

ArMemoryXferBytes::~ArMemoryXferBytes()
{
    FreeCountedBlock(fBlock);
}

uint32 ArMemoryXferBytes::Read(void* buffer, uint32 count)
{
    if (buffer == nullptr || count == 0)
        return 0;
    const uint64 length = Length();
    const uint64 available = fPosition < length ? length - fPosition : 0;
    const uint32 done = static_cast<uint32>(std::min<uint64>(count, available));
    // With 10 bytes, position 8 and a count of 4, two bytes are copied and the state becomes end
    // of data, which also refuses writes until it is cleared.
    if (done < count || fBlock == nullptr)
        fState = kEndOfData;
    if (done > 0)
        std::memcpy(buffer, fBlock->Bytes() + fPosition, done);
    fPosition += done;
    return done;
}

uint32 ArMemoryXferBytes::Write(const void* buffer, uint32 count)
{
    if (buffer == nullptr || fState != kGood)
        return 0;
    if (fReadOnly)
    {
        fState = kFailed;
        return 0;
    }
    // Grows only when the write passes the end; overwriting inside the block leaves its length
    // alone.
    if (fBlock == nullptr || fPosition + count > fBlock->length)
        Resize(fPosition + count);
    if (fBlock == nullptr)
    {
        fState = kFailed;
        return 0;
    }
    uint32 done = count;
    if (fPosition + count > fBlock->length)
    {
        fState = kFailed;
        // If a block of 10 bytes cannot grow, 4 bytes written at position 8 are cut to 2.
        done = fPosition < fBlock->length ? static_cast<uint32>(fBlock->length - fPosition) : 0;
    }
    if (done > 0)
        std::memcpy(fBlock->Bytes() + fPosition, buffer, done);
    fPosition += done;
    return done;
}

uint64 ArMemoryXferBytes::Seek(int64 offset, int32 mode)
{
    const uint64 length = Length();
    if (mode == kSeekRelative)
    {
        // Negating after the cast to unsigned keeps the smallest int64 well defined.
        const uint64 distance = offset >= 0 ? static_cast<uint64>(offset) : 0 - static_cast<uint64>(offset);
        // Comparing with the room left avoids an overflowing sum: at 90 of 100, an offset of 20
        // exceeds the 10 left and stops at 100.
        if (offset >= 0)
            fPosition = distance >= length - std::min(fPosition, length) ? length : fPosition + distance;
        else
            fPosition = distance >= fPosition ? 0 : fPosition - distance;
    }
    else if (mode == kSeekFromEnd)
        fPosition = offset <= 0 ? length : (static_cast<uint64>(offset) >= length ? 0 : length - static_cast<uint64>(offset));
    else
        fPosition = std::min<uint64>(static_cast<uint64>(offset), length);
    fState = kGood;
    return fPosition;
}

void ArMemoryXferBytes::SetEndOfStream()
{
    Resize(fPosition);
    fState = kGood;
}

void ArMemoryXferBytes::AdoptBlock(CountedBlock* block)
{
    // The block held so far is freed first, so the caller must not pass that same block.
    FreeCountedBlock(fBlock);
    fBlock = block;
    fReadOnly = block != nullptr ? 1 : 0;
    fPosition = 0;
    fState = kGood;
}

CountedBlock* ArMemoryXferBytes::ReleaseBlock()
{
    CountedBlock* block = fBlock;
    fBlock = nullptr;
    fPosition = 0;
    fState = kGood;
    fReadOnly = 0;
    return block;
}

void ArMemoryXferBytes::Resize(uint64 length)
{
    if (fReadOnly)
        return;
    // A failed resize leaves the block as it was; Write sees it is still too short.
    (void)ResizeCountedBlock(&fBlock, length, 4096);
}
