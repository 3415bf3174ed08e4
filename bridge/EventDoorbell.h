#pragma once
// Wakes a thread that waits for the back end's workers as soon as one of them has recorded
// an event, so that the wait's next poll comes then rather than at the end of its round.
#include <condition_variable>

#include "HostTypes.h"
#include "foundation/ThreadAnnotations.h"

namespace RiloInternal
{
class EventDoorbell
{
public:
    // How often it has rung so far. Read it before a poll: a ring after that is an event the
    // poll may have missed.
    [[nodiscard]] uint64 Rings() EXCLUDES(fMutex);
    // After an event is recorded, outside the lock it was recorded under (the woken thread
    // polls next and would find that lock taken).
    void Ring() EXCLUDES(fMutex);
    // Returns once it has rung more than `seen` times, or when the milliseconds are up,
    // whichever comes first (at once for 0 ms or a ring already past `seen`).
    void WaitPast(uint64 seen, uint32 milliseconds) EXCLUDES(fMutex);

private:
    Veltro::Mutex fMutex;
    std::condition_variable_any fRung;
    uint64 fRings GUARDED_BY(fMutex) = 0;
};
} // namespace RiloInternal
