#pragma once

namespace stage {

// Heap allocations of the process, for the stats overlay, tests and
// benchmarks. Counting needs the executable to replace the global operator new
// (include base/CountingOperatorNew.h in exactly one of its source files);
// elsewhere nothing is counted.

// Adds one allocation (the replaced operator new calls it; any thread).
void noteAllocation();
// Allocations so far in the process; 0 while nothing counts.
long allocationCount();
// Whether this executable's operator new counts.
bool allocationsCounted();

}  // namespace stage
