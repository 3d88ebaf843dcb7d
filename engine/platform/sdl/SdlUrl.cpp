// SdlUrl: the desktop's browser.
#include "engine/platform/sdl/SdlUrl.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine::Platform {

// Passes the address to SDL, whose 0 means the request was handed over, not that a page loaded.
bool OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    spdlog::warn("SDL: cannot open {}: {}", url, SDL_GetError());
    return false;
}

}  // namespace Engine::Platform
