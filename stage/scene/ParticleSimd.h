#pragma once

// Whether the particle loops take their hand-written paths of four particles
// a step: with SSE2 on a processor that has it. A WebAssembly build does not,
// even with SSE2 asked for: there SSE2 is a layer over its own vector
// instructions, slower than what the compiler makes of the plain loops
// (which every other processor takes too).
#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
#define STAGE_PARTICLES_SSE2 1
#include <emmintrin.h>
#else
#define STAGE_PARTICLES_SSE2 0
#endif
