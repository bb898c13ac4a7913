#pragma once

namespace stage {

// Has the C library give each freed large block (a decoded picture dropped
// after its upload, a driver's copy of a texture that is deleted) back to the
// system at once. By default it raises its threshold for such blocks to the
// size of each one freed, so that later ones come from the heap, where freeing
// them shrinks nothing. Call first thing in main, before a window or a driver
// allocates; nothing where the C library has no such setting.
void returnLargeBlocksAtOnce();

}  // namespace stage
