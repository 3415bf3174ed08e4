#pragma once
// Storage for the entries of JSON arrays and objects. Outside a parse it is the general heap.
// While a parse runs on a thread (a JsonParseArena in scope), small entry sequences are cut
// from chunks that the parse takes in turn, so that building a tree costs a pointer bump per
// container instead of a heap call, and its entries lie together.
//
// A chunk lives until the last sequence cut from it is freed: a value moved out of a parsed
// tree keeps its chunk, and the tree's other entries go when the tree goes. Sequences may
// be freed and resized on any thread; only cutting new ones is tied to the parsing thread.
#include <cstddef>

#include "HostTypes.h"

// Room for bytes of entries, aligned for a JsonValue; null when memory is short.
void* AllocateJsonEntries(size_t bytes);
// Entries of the new size holding the first usedBytes of the old; the old storage is freed.
// Null, with the old storage untouched, when memory is short. Null entries allocate.
void* ResizeJsonEntries(void* entries, size_t usedBytes, size_t bytes);
// Null is ignored.
void FreeJsonEntries(void* entries);

struct JsonArenaChunk;

// While in scope, the thread's entry allocations come from chunks of this parse. Scopes nest:
// an inner one leaves the outer one in charge.
class JsonParseArena
{
public:
    JsonParseArena();
    ~JsonParseArena();
    JsonParseArena(const JsonParseArena&) = delete;
    JsonParseArena& operator=(const JsonParseArena&) = delete;

    // Room cut from the current chunk, or a new one; null when memory is short.
    void* Cut(size_t bytes);

private:
    void Retire();

    JsonParseArena* fOuter;
    JsonArenaChunk* fChunk = nullptr;
    char* fCursor = nullptr;
    char* fLimit = nullptr;
    uint64 fCutCount = 0;
    size_t fNextChunkSize;
};
