#pragma once
#include <cstddef>

// The largest single block asked of operator new since the last reset, in this program.
void ResetLargestAllocation();
size_t LargestAllocation();
