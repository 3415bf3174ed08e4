/*
 * Gives threads their own values under shared keys, as raw pointers or shared pointers. A mutex
 * guards one table of live keys and their generations, while values sit in thread-local maps, one
 * map per value type. Get and Set first look up the key's generation and then touch the calling
 * thread's map, so a freed key reads as empty in other threads too.
 */
#include "IDThreading.h"

#include <mutex>
#include <unordered_map>

namespace IDThreading
{
namespace
{
// Each allocation of a key number gets a new generation; a value set under an older
// generation is not seen.
std::mutex gKeysMutex;
// Callers hold gKeysMutex while they use the returned table.
std::unordered_map<ThreadLocalKey, uint64>& Generations()
{
    static std::unordered_map<ThreadLocalKey, uint64> generations;
    return generations;
}
ThreadLocalKey gNextKey = 1;
uint64 gNextGeneration = 1;

template <class Value> struct Slot
{
    uint64 generation = 0;
    Value value{};
};

template <class Value> std::unordered_map<ThreadLocalKey, Slot<Value>>& Slots()
{
    thread_local std::unordered_map<ThreadLocalKey, Slot<Value>> slots;
    return slots;
}

ThreadLocalKey AllocKey()
{
    std::lock_guard<std::mutex> lock(gKeysMutex);
    const ThreadLocalKey key = gNextKey++;
    Generations()[key] = gNextGeneration++;
    return key;
}

// Returns 0 for a key that is not allocated; real generations start at 1, so 0 can serve as the
// mark.
uint64 GenerationOf(ThreadLocalKey key)
{
    std::lock_guard<std::mutex> lock(gKeysMutex);
    const auto it = Generations().find(key);
    return it == Generations().end() ? 0 : it->second;
}

void FreeKey(ThreadLocalKey key)
{
    std::lock_guard<std::mutex> lock(gKeysMutex);
    Generations().erase(key);
}

template <class Value> Value Get(ThreadLocalKey key)
{
    const uint64 generation = GenerationOf(key);
    auto& slots = Slots<Value>();
    const auto it = slots.find(key);
    // A slot counts when its generation matches the live one. A missing key, a thread that has set
    // nothing and a stale slot give the same empty value.
    if (generation == 0 || it == slots.end() || it->second.generation != generation)
        return Value{};
    return it->second.value;
}

template <class Value> void Set(ThreadLocalKey key, Value value)
{
    const uint64 generation = GenerationOf(key);
    auto& slots = Slots<Value>();
    if (generation == 0)
    {
        // Setting under a freed key stores nothing and drops what this thread still held for it.
        slots.erase(key);
        return;
    }
    Slot<Value>& slot = slots[key];
    slot.generation = generation;
    slot.value = std::move(value);
}
} // namespace

ThreadLocalKey PublicThreadLocalStorageAllocKey()
{
    return AllocKey();
}

void* PublicThreadLocalStorageGet(ThreadLocalKey key)
{
    return Get<void*>(key);
}

void PublicThreadLocalStorageSet(ThreadLocalKey key, void* value)
{
    Set<void*>(key, value);
}

void PublicThreadLocalStorageFreeKey(ThreadLocalKey key)
{
    // This reaches the calling thread's slot alone. Slots in other threads stop matching once
    // FreeKey removes the generation.
    Slots<void*>().erase(key);
    FreeKey(key);
}

ThreadLocalKey PublicThreadLocalSmartPointerAllocKey()
{
    return AllocKey();
}

std::shared_ptr<void> PublicThreadLocalSmartPointerGet(ThreadLocalKey key)
{
    return Get<std::shared_ptr<void>>(key);
}

void PublicThreadLocalSmartPointerSet(ThreadLocalKey key, std::shared_ptr<void> value)
{
    Set<std::shared_ptr<void>>(key, std::move(value));
}

void PublicThreadLocalSmartPointerFreeKey(ThreadLocalKey key)
{
    Slots<std::shared_ptr<void>>().erase(key);
    FreeKey(key);
}
} // namespace IDThreading
