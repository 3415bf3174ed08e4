#pragma once
#include "HostTypes.h"

// A moment as 100-ns ticks since 1601-01-01 00:00:00 UTC, read from the host's one clock.
class HOST_API IDTime
{
public:
    IDTime() = default;
    explicit IDTime(uint64 ticks) : fTicks(ticks) {}

    // Sets the value to now.
    void CurrentTime();
    uint64 GetTime() const { return fTicks; }
    void SetTime(uint64 ticks) { fTicks = ticks; }

private:
    uint64 fTicks = 0;
};
