// Sanitizer builds only: the system libraries under the window (D-Bus, the X client, Mesa's
// drivers, the sound server's client) keep a few small allocations until the process ends,
// which the leak checker would report at every exit of the game or a window test. They are
// named here so that the checker reports only leaks of our own.
//
// Mesa unloads its driver when the window closes, and a leak inside an unloaded library has
// no name to match; pinLoadedLibraries keeps every library loaded so far resident for the
// rest of the run (it only adds a reference; nothing is loaded anew).
#include <dlfcn.h>
#include <link.h>

#include "hosts/desktop/sanitizer_support.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb\n"
           "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:libEGL\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libLLVM\n"
           "leak:libpulse\n"
           "leak:libasound\n"
           "leak:libopenal\n"
           "leak:libSDL2\n";
}
#endif

namespace tf {

void pinLoadedLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace tf
