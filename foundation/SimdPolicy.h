#pragma once
// The one switch for vector byte scans. Code that scans with SSE2 does so only under
// `#if VELTRO_SIMD_SSE2` and keeps a scalar loop with the same results in the `#else`
// branch; defining VELTRO_NO_SIMD (the CMake option VELTRO_NO_SIMD) builds the scalar
// loops on any machine, so both branches are tested.
#if defined(__SSE2__) && !defined(VELTRO_NO_SIMD)
#define VELTRO_SIMD_SSE2 1
#include <emmintrin.h>
#else
#define VELTRO_SIMD_SSE2 0
#endif
