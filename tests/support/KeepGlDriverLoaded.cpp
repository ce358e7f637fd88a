// Sanitizer builds only: pins the software GL driver in memory for the whole test run. SDL
// unloads the driver when a window closes; the leak checker, which runs at exit, would then
// no longer see the driver's globals and would report every block they hold as leaked.
#if defined(LUMEN_GL_DRIVER)
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepGlDriverLoaded {
    KeepGlDriverLoaded() {
        for (const char* library : {"libEGL_mesa.so.0", LUMEN_GL_DRIVER}) dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
} keepGlDriverLoaded;

}  // namespace
#endif
