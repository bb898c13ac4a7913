#include "render/DriverPinning.h"

#include <dlfcn.h>

namespace stage {

void pinGraphicsDrivers() {
#ifdef STAGE_SANITIZER_BUILD
    static bool done = false;
    if (done) return;
    done = true;
    const char* libraries[] = {
        "libEGL_mesa.so.0",
        "libGLX_mesa.so.0",
        "libglapi.so.0",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
        "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so",
    };
    for (const char* library : libraries) dlopen(library, RTLD_NOW | RTLD_NODELETE);
#endif
}

}  // namespace stage
