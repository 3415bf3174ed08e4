/*
 * The ring count is kept under a mutex, so a waiter comparing it with an earlier reading cannot
 * lose a ring that came before its wait began.
 */
#include "bridge/EventDoorbell.h"

#include <chrono>

namespace RiloInternal
{
uint64 EventDoorbell::Rings()
{
    Veltro::MutexLock lock(fMutex);
    return fRings;
}

void EventDoorbell::Ring()
{
    {
        Veltro::MutexLock lock(fMutex);
        ++fRings;
    }
    fRung.notify_all();
}

void EventDoorbell::WaitPast(uint64 seen, uint32 milliseconds)
{
    // Fixed once, so spurious wakeups cannot lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    Veltro::MutexLock lock(fMutex);
    while (fRings <= seen)
        if (fRung.wait_until(fMutex, deadline) == std::cv_status::timeout)
            break;
}
} // namespace RiloInternal
