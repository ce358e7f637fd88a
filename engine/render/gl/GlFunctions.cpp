/*
 * Fills the GL function table in list order, stopping at the first missing name, so later entries
 * stay null.
 */
#include "engine/render/gl/GlFunctions.h"

namespace lumen {

const char* GlFunctions::Load(GlLoader loader) {
#define LUMEN_GL_LOAD(name)                                                   \
    name = reinterpret_cast<decltype(name)>(loader("gl" #name));              \
    if (!name) return "gl" #name;
    LUMEN_GL_FUNCTIONS(LUMEN_GL_LOAD)
#undef LUMEN_GL_LOAD
    return nullptr;
}

}  // namespace lumen
