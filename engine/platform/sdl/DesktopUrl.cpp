/*
 * Passes the link to SDL_OpenURL and logs SDL's own error text when that call fails.
 */
#include "engine/platform/sdl/DesktopUrl.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace lumen {

bool OpenUrlInBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("Could not open the link: ") + SDL_GetError());
    return false;
}

}  // namespace lumen
