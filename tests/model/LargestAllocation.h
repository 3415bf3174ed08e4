#pragma once
#include <cstddef>

// The largest single block asked of operator new since the last reset, in this program.
void ResetLargestAllocation();
size_t LargestAllocation();

// While one lives, operator new fails (bad_alloc, or null for the nothrow forms) for every block
// larger than the limit, in every thread.
class FailLargerAllocations
{
public:
    explicit FailLargerAllocations(size_t limit);
    ~FailLargerAllocations();
    FailLargerAllocations(const FailLargerAllocations&) = delete;
    FailLargerAllocations& operator=(const FailLargerAllocations&) = delete;
};
