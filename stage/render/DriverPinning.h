#pragma once

namespace stage {

// In sanitizer builds, loads Mesa's GL libraries so that they are never
// unloaded (leak reports from an unloaded driver can be neither symbolised nor
// suppressed) and has its software rasteriser draw on the calling thread
// (LP_NUM_THREADS=0 unless the environment sets it). Call before the first GL
// context is made; does nothing otherwise.
void pinGraphicsDrivers();

}  // namespace stage
