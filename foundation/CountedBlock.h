#pragma once
#include "HostTypes.h"

#include <memory>

// A byte string of any size in one allocation from the host allocator: the header, then
// the bytes, so that a pointer to the bytes leads back to its block. One spare byte at
// least always follows the bytes in use. A block has exactly one owner.
struct CountedBlock
{
    uint32 capacity; // bytes that fit after the header
    uint32 length;   // bytes in use; always below the capacity

    uint8* Bytes() { return reinterpret_cast<uint8*>(this + 1); }
    const uint8* Bytes() const { return reinterpret_cast<const uint8*>(this + 1); }
    const char* Chars() const { return reinterpret_cast<const char*>(this + 1); }
};
static_assert(sizeof(CountedBlock) == 8, "the header is two 32-bit fields");

constexpr uint32 kCountedBlockMaxLength = 4294967293u; // 2^32 - 3

// A new block of that length (granularity 256), the source bytes copied in when given;
// null when the length is too large or memory is short.
CountedBlock* NewCountedBlock(uint64 length, const void* source);
// Gives the slot's block that length, allocating it when the slot is null. False, with the
// slot unchanged, when the length is too large or memory is short. A block never shrinks.
bool ResizeCountedBlock(CountedBlock** slot, uint64 length, uint32 granularity);
void FreeCountedBlock(CountedBlock* block);

// The same over plain byte pointers, for allocation callbacks that deal in bytes.
uint8* NewCountedBytes(uint64 length);
void FreeCountedBytes(uint8* bytes);
// Null bytes make a new block; on failure null is returned and the old block stays valid.
uint8* ResizeCountedBytes(uint8* bytes, uint64 length);
inline CountedBlock* CountedBlockFromBytes(uint8* bytes)
{
    return bytes ? reinterpret_cast<CountedBlock*>(bytes) - 1 : nullptr;
}

// The owner of one block, for call sites that take a block over (a reply document, a
// buffer handed back by an interface slot). The slots themselves keep their raw pointers.
struct CountedBlockDeleter
{
    void operator()(CountedBlock* block) const { FreeCountedBlock(block); }
};
using CountedBlockPtr = std::unique_ptr<CountedBlock, CountedBlockDeleter>;
