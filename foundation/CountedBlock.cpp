/*
 * Grows and frees length-prefixed byte blocks through one central resize. A new block is a resize
 * of a null slot, and the byte-pointer functions step back to the header and use the same path.
 * Growth rounds up to a granule, so repeated small appends mostly just update the length.
 */
#include "foundation/CountedBlock.h"

#include <cstring>

#include "K2Memory.h"

namespace
{
constexpr uint64 kHeaderSize = sizeof(CountedBlock);
constexpr uint64 kMebibyte = 1048576;
constexpr uint64 kMaxCapacity = 0xFFFFFFFFull;

// length + g + header rounded down to a multiple of g: capacity > length, headroom up to
// one granule. Computed in 64 bits and held below 2^32, where the capacity field ends.
uint64 AllocationSize(uint64 length, uint64 granule)
{
    // With granule 256, length 247 gives 511 / 256 = 1 granule, so capacity 248; length 248 gives
    // exactly 2 granules, so capacity 504.
    uint64 size = (length + granule + kHeaderSize) / granule * granule;
    if (size - kHeaderSize > kMaxCapacity)
        size = kMaxCapacity + kHeaderSize;
    return size;
}
} // namespace

bool ResizeCountedBlock(CountedBlock** slot, uint64 length, uint32 granularity)
{
    if (!slot || length > kCountedBlockMaxLength)
        return false;
    uint64 granule = granularity < 256 ? 256 : granularity;
    CountedBlock* block = *slot;
    if (block)
    {
        // Strictly below: a length equal to the capacity would use up the spare byte, so it
        // reallocates.
        if (length < block->capacity)
        {
            block->length = static_cast<uint32>(length);
            return true;
        }
        // An existing block that reaches one mebibyte grows in whole mebibytes, whatever
        // granularity was passed, so large buffers are moved less often.
        if (length > kMebibyte - 1)
            granule = kMebibyte;
    }
    const uint64 size = AllocationSize(length, granule);
    void* memory = block ? K2Memory::Reallocate(block, size) : K2Memory::Allocate(size);
    if (!memory)
        return false;
    block = static_cast<CountedBlock*>(memory);
    block->capacity = static_cast<uint32>(size - kHeaderSize);
    block->length = static_cast<uint32>(length);
    *slot = block;
    return true;
}

CountedBlock* NewCountedBlock(uint64 length, const void* source)
{
    CountedBlock* block = nullptr;
    if (!ResizeCountedBlock(&block, length, 1))
        return nullptr;
    if (source && length)
        std::memcpy(block->Bytes(), source, length);
    return block;
}

void FreeCountedBlock(CountedBlock* block)
{
    if (block)
        K2Memory::Free(block);
}

uint8* NewCountedBytes(uint64 length)
{
    CountedBlock* block = NewCountedBlock(length, nullptr);
    return block ? block->Bytes() : nullptr;
}

void FreeCountedBytes(uint8* bytes)
{
    FreeCountedBlock(CountedBlockFromBytes(bytes));
}

uint8* ResizeCountedBytes(uint8* bytes, uint64 length)
{
    CountedBlock* block = CountedBlockFromBytes(bytes);
    // Only the local pointer is resized, so after a failure the caller's bytes are still valid and
    // still the caller's to free.
    if (!ResizeCountedBlock(&block, length, 1))
        return nullptr;
    return block->Bytes();
}
