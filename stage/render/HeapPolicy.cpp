#include "render/HeapPolicy.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace stage {

void returnLargeBlocksAtOnce() {
#ifdef __GLIBC__
    // The default starting thresholds, kept fixed: a block of 128 kB or more
    // (a 180 x 180 picture) is mapped on its own and unmapped when freed, and
    // the heap's free top goes back once it is that large. (Raising the first
    // raised the second with it.)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace stage
