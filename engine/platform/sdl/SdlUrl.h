// SdlUrl: opens a web address in the desktop's browser through SDL_OpenURL (the address goes to the
// system's opener as one argument, never through a shell). Not which addresses may be opened: the
// game's UrlOpener checks them first. Main thread only.
#pragma once

#include <string>

namespace Engine::Platform {

// True when the system took the address; false (logged with SDL's reason) otherwise.
bool OpenUrl(const std::string& url);

}  // namespace Engine::Platform
