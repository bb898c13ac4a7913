#include "render/DriverPinning.h"

#include <dlfcn.h>
#include <limits.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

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
