#pragma once
#include <atomic>
#include <memory>

#include "HostTypes.h"

namespace IDThreading
{
// Thread-local values under keys: each thread sees its own value for a key. Key numbers are
// never handed out twice; once a key is freed no thread sees a value under it again (other
// threads release theirs when they end).
typedef uint32 ThreadLocalKey;

HOST_API ThreadLocalKey PublicThreadLocalStorageAllocKey();
// 0 when the thread set nothing.
HOST_API void* PublicThreadLocalStorageGet(ThreadLocalKey key);
HOST_API void PublicThreadLocalStorageSet(ThreadLocalKey key, void* value);
HOST_API void PublicThreadLocalStorageFreeKey(ThreadLocalKey key);

// The same with shared pointers, released when the thread ends or the key is freed.
HOST_API ThreadLocalKey PublicThreadLocalSmartPointerAllocKey();
HOST_API std::shared_ptr<void> PublicThreadLocalSmartPointerGet(ThreadLocalKey key);
HOST_API void PublicThreadLocalSmartPointerSet(ThreadLocalKey key, std::shared_ptr<void> value);
HOST_API void PublicThreadLocalSmartPointerFreeKey(ThreadLocalKey key);

class spin_mutex
{
public:
    void lock()
    {
        while (fLocked.exchange(true, std::memory_order_acquire))
        {
        }
    }
    bool try_lock() { return !fLocked.exchange(true, std::memory_order_acquire); }
    void unlock() { fLocked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> fLocked{false};
};
} // namespace IDThreading
