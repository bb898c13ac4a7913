#include "render/DriverPinning.h"

#include <dlfcn.h>
#include <limits.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#if defined(__SANITIZE_ADDRESS__)
// Read by AddressSanitizer before ASAN_OPTIONS, which can still override it.
// Its __tls_get_addr hook guesses the bounds of each dynamic TLS block from the
// block's address: a block that happens to start 16 bytes into a page is taken
// for an old-glibc block, and the two words before it (the heap chunk's header)
// are read as its start and size. LeakSanitizer's tracer then scans that made-up
// range at exit and dies on a SIGSEGV after the program has passed. The driver's
// LLVM keeps such a block on the thread that compiles shaders, at an address that
// moves with the heap's history. Without the hook the blocks are scanned as the
// heap chunks they are, reached through the thread's TLS vector, so leaks they
// hold on to are still found. Defined here, beside the pinning every program
// calls before it makes a GL context, so that it is linked into each of them.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace stage {

#ifdef STAGE_SANITIZER_BUILD
namespace {
// Opens `path` for good: a driver unloaded at exit would leave leak reports
// pointing into an unmapped library.
void* pin(const char* path) { return dlopen(path, RTLD_NOW | RTLD_NODELETE); }

// Mesa's DRI drivers in `folder`.
void pinDriversIn(const char* folder) {
    for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"}) {
        char path[PATH_MAX];
        if (std::snprintf(path, sizeof(path), "%s/%s", folder, driver) < int(sizeof(path))) pin(path);
    }
}
}  // namespace
#endif

void pinGraphicsDrivers() {
#ifdef STAGE_SANITIZER_BUILD
    static bool done = false;
    if (done) return;
    done = true;
    // Mesa's software rasteriser draws on the calling thread rather than on a
    // thread per core (unless the environment says otherwise). ThreadSanitizer
    // does not see into those threads, and with them alive at exit
    // LeakSanitizer now and then reports one of the driver's own allocations
    // (always the same 496-byte record) as lost, on a loaded machine only.
    setenv("LP_NUM_THREADS", "0", 0);
    for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0"}) pin(library);
    // The drivers are found where Mesa's loader looks: the folder the user
    // names, else the dri/ folder beside Mesa's own libraries (the multiarch
    // library folder of whatever machine this is).
    if (const char* named = std::getenv("LIBGL_DRIVERS_PATH")) pinDriversIn(named);
    if (void* glapi = pin("libglapi.so.0")) {
        char folder[PATH_MAX] = {};
        if (dlinfo(glapi, RTLD_DI_ORIGIN, folder) == 0) {
            char dri[PATH_MAX];
            if (std::snprintf(dri, sizeof(dri), "%s/dri", folder) < int(sizeof(dri))) pinDriversIn(dri);
        }
    }
#endif
}

}  // namespace stage
