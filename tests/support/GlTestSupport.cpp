#include "tests/support/GlTestSupport.h"

#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>
#include <link.h>

namespace eng::test {

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    return false;
}

#if defined(__SANITIZE_ADDRESS__)
namespace {
// The GL driver unloads its libraries when the last context goes; what they allocated once would then
// read as leaks that nobody can name. Pinning every library loaded by then keeps them resident.
int PinLibrary(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name && *info->dlpi_name)
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
} // namespace
void PinLoadedLibraries() {
    dl_iterate_phdr(PinLibrary, nullptr);
}
#else
void PinLoadedLibraries() {}
#endif

} // namespace eng::test
