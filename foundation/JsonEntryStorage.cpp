#include "foundation/JsonEntryStorage.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

// Every sequence is preceded by one word: the chunk it was cut from, or null for the heap.
struct JsonArenaChunk
{
    // Sequences cut and not yet freed, plus kOpenBias while the parse still cuts from it.
    std::atomic<uint64> live;
};

namespace
{
constexpr size_t kHeaderSize = 8;
constexpr uint64 kOpenBias = uint64(1) << 62;
constexpr size_t kFirstChunkSize = 4096;
constexpr size_t kLargestChunkSize = 256 * 1024;
// Larger sequences (long arrays) go to the heap, where they can grow in place.
constexpr size_t kLargestCut = 16 * 1024;
constexpr size_t kChunkHeaderSize = (sizeof(JsonArenaChunk) + 7) / 8 * 8;

// The arena of the parse running on this thread, if any. A plain pointer: nothing to destroy
// when a thread ends.
thread_local JsonParseArena* tArena = nullptr;

inline JsonArenaChunk*& ChunkOf(void* entries)
{
    return *reinterpret_cast<JsonArenaChunk**>(static_cast<char*>(entries) - kHeaderSize);
}

// Drops count references to the chunk; the last one frees it.
inline void Release(JsonArenaChunk* chunk, uint64 count)
{
    if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count)
    {
        chunk->~JsonArenaChunk();
        std::free(chunk);
    }
}

void* AllocateFromHeap(size_t bytes)
{
    char* memory = static_cast<char*>(std::malloc(kHeaderSize + bytes));
    if (!memory)
        return nullptr;
    *reinterpret_cast<JsonArenaChunk**>(memory) = nullptr;
    return memory + kHeaderSize;
}
} // namespace

JsonParseArena::JsonParseArena() : fOuter(tArena), fNextChunkSize(kFirstChunkSize)
{
    if (!fOuter)
        tArena = this;
}

JsonParseArena::~JsonParseArena()
{
    if (fOuter)
        return;
    tArena = nullptr;
    Retire();
}

void JsonParseArena::Retire()
{
    if (!fChunk)
        return;
    Release(fChunk, kOpenBias - fCutCount);
    fChunk = nullptr;
    fCursor = fLimit = nullptr;
    fCutCount = 0;
}

void* JsonParseArena::Cut(size_t bytes)
{
    const size_t size = kHeaderSize + (bytes + 7) / 8 * 8;
    if (static_cast<size_t>(fLimit - fCursor) < size)
    {
        Retire();
        const size_t chunkSize = fNextChunkSize;
        char* memory = static_cast<char*>(std::malloc(chunkSize));
        if (!memory)
            return nullptr;
        if (fNextChunkSize < kLargestChunkSize)
            fNextChunkSize *= 2;
        fChunk = new (memory) JsonArenaChunk{{kOpenBias}};
        fCursor = memory + kChunkHeaderSize;
        fLimit = memory + chunkSize;
    }
    char* cut = fCursor;
    fCursor += size;
    ++fCutCount;
    *reinterpret_cast<JsonArenaChunk**>(cut) = fChunk;
    return cut + kHeaderSize;
}

void* AllocateJsonEntries(size_t bytes)
{
    JsonParseArena* arena = tArena;
    if (arena && bytes <= kLargestCut)
        return arena->Cut(bytes);
    return AllocateFromHeap(bytes);
}

void* ResizeJsonEntries(void* entries, size_t usedBytes, size_t bytes)
{
    if (!entries)
        return AllocateJsonEntries(bytes);
    if (!ChunkOf(entries) && (bytes > kLargestCut || !tArena))
    {
        char* moved = static_cast<char*>(std::realloc(static_cast<char*>(entries) - kHeaderSize, kHeaderSize + bytes));
        return moved ? moved + kHeaderSize : nullptr;
    }
    void* moved = AllocateJsonEntries(bytes);
    if (!moved)
        return nullptr;
    std::memcpy(moved, entries, usedBytes < bytes ? usedBytes : bytes);
    FreeJsonEntries(entries);
    return moved;
}

void FreeJsonEntries(void* entries)
{
    if (!entries)
        return;
    if (JsonArenaChunk* chunk = ChunkOf(entries))
        Release(chunk, 1);
    else
        std::free(static_cast<char*>(entries) - kHeaderSize);
}
