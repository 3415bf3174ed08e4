#pragma once
// Locking in the types: clang's thread-safety analysis checks at compile time that state
// marked as guarded is touched only with its mutex held. Other compilers see nothing.
// Build with -Wthread-safety (the clang builds of the test command make it an error).
#include <mutex>

#if defined(__clang__)
#define VELTRO_THREAD_ATTRIBUTE(x) __attribute__((x))
#else
#define VELTRO_THREAD_ATTRIBUTE(x)
#endif

// A type that is a lock.
#define CAPABILITY(name) VELTRO_THREAD_ATTRIBUTE(capability(name))
// A type whose objects hold a lock for their lifetime.
#define SCOPED_CAPABILITY VELTRO_THREAD_ATTRIBUTE(scoped_lockable)
// The member is read and written only with the lock held.
#define GUARDED_BY(lock) VELTRO_THREAD_ATTRIBUTE(guarded_by(lock))
// The pointee of the member is read and written only with the lock held.
#define PT_GUARDED_BY(lock) VELTRO_THREAD_ATTRIBUTE(pt_guarded_by(lock))
// The caller holds the lock(s).
#define REQUIRES(...) VELTRO_THREAD_ATTRIBUTE(requires_capability(__VA_ARGS__))
// The caller must not hold the lock(s): the function takes them itself.
#define EXCLUDES(...) VELTRO_THREAD_ATTRIBUTE(locks_excluded(__VA_ARGS__))
#define ACQUIRE(...) VELTRO_THREAD_ATTRIBUTE(acquire_capability(__VA_ARGS__))
#define RELEASE(...) VELTRO_THREAD_ATTRIBUTE(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) VELTRO_THREAD_ATTRIBUTE(try_acquire_capability(__VA_ARGS__))
// For code the analysis cannot follow; say why where it is used.
#define NO_THREAD_SAFETY_ANALYSIS VELTRO_THREAD_ATTRIBUTE(no_thread_safety_analysis)

namespace Veltro
{
// std::mutex as a capability the analysis knows.
class CAPABILITY("mutex") Mutex
{
public:
    void lock() ACQUIRE() { fMutex.lock(); }
    void unlock() RELEASE() { fMutex.unlock(); }
    bool try_lock() TRY_ACQUIRE(true) { return fMutex.try_lock(); }

private:
    std::mutex fMutex;
};

// Holds the mutex from construction to destruction.
class SCOPED_CAPABILITY MutexLock
{
public:
    explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : fMutex(mutex) { fMutex.lock(); }
    ~MutexLock() RELEASE() { fMutex.unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& fMutex;
};
} // namespace Veltro
