// SdlWindow: video start-up, GL attributes, the context and its checks.
#include "engine/platform/sdl/SdlWindow.h"

#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <string_view>
#include <utility>

namespace Engine::Platform {

namespace {

bool NonEmpty(const char* v) {
    return v && *v;
}

void SetContextAttributes(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

// Keeps the GL driver's libraries (Mesa's driver, LLVM, EGL, GLX) loaded for the rest of the process
// once a context has been made: making another context later (tests, a screenshot after a window)
// then costs no reload, and leak checkers can still name the driver's own allocations at exit.
void PinGraphicsLibraries() {
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) -> int {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (std::string_view part :
                 {"_dri.so", "libLLVM", "libEGL", "libGLX", "libGL.so", "libglapi", "libgallium"})
                if (name.find(part) != std::string_view::npos) {
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // kept on purpose
                    break;
                }
            return 0;
        },
        nullptr);
}

}  // namespace

bool SdlWindow::DisplayNamed() {
    return NonEmpty(std::getenv("DISPLAY")) || NonEmpty(std::getenv("WAYLAND_DISPLAY"));
}

SdlWindow::~SdlWindow() {
    Close();
}

// Loaded once for all the windows Open tries: SDL unloads the library with each GL window it
// destroys, and the next window would start the driver again.
void SdlWindow::LoadGlLibrary(std::string_view driver) {
    if (SDL_GL_LoadLibrary(nullptr) == 0) {
        _libraryLoaded = true;
        return;
    }
    if (!ThroughEgl(driver)) return;  // the window's creation says why
    spdlog::info("Render: no EGL ({}); OpenGL through GLX", SDL_GetError());
    UseGlx(driver);
}

bool SdlWindow::ThroughEgl(std::string_view driver) {
    return driver == "x11" && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE);
}

// From now on, for this process: EGL failed once.
void SdlWindow::UseGlx(std::string_view driver) {
    if (_libraryLoaded) SDL_GL_UnloadLibrary();
    _libraryLoaded = false;
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "0", SDL_HINT_OVERRIDE);
    LoadGlLibrary(driver);
}

void SdlWindow::Close() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_libraryLoaded) SDL_GL_UnloadLibrary();
    _libraryLoaded = false;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _context = nullptr;
    _window = nullptr;
    _videoStarted = false;
}

bool SdlWindow::Open(const Options& options, std::string& error) {
    Close();
    const bool offscreen = options.mode == Mode::Offscreen;
    const char* asked = std::getenv("SDL_VIDEODRIVER");  // the user's own choice of driver, if any
    if (offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if (NonEmpty(asked)) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    } else if (!DisplayNamed()) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
        return false;
    } else {
        // Only the display systems the environment names: a probe of the others writes its own
        // complaints to the terminal.
        const bool wayland = NonEmpty(std::getenv("WAYLAND_DISPLAY")), x11 = NonEmpty(std::getenv("DISPLAY"));
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER,
                                wayland && x11 ? "wayland,x11"
                                : wayland      ? "wayland"
                                               : "x11",
                                SDL_HINT_OVERRIDE);
    }
    // The runner reports SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // On X11 the context comes through EGL: through GLX, SDL first makes a context of its own to
    // read the driver's extensions, which starts the GL driver once more before the window's own.
    // At normal priority, so that SDL_VIDEO_X11_FORCE_EGL=0 in the environment still chooses GLX.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string(offscreen ? "cannot start SDL's offscreen video: "
                                      : "no display to open a window on (") +
                SDL_GetError() + (offscreen ? "" : ")");
        return false;
    }
    _videoStarted = true;
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool chosen = NonEmpty(asked) && driver == asked;  // the user asked for this one
    if (!offscreen && !chosen && (driver == "offscreen" || driver == "dummy" || driver.empty())) {
        error =
            "no display to open a window on (SDL has only its \"" + std::string(driver) + "\" video driver)";
        Close();
        return false;
    }

    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Offscreen pictures are multisampled in their own framebuffer; the window asks for it here and
    // goes on without when the driver says no.
    int samples = offscreen ? 0 : options.samples;
    LoadGlLibrary(driver);
    for (;;) {
        SetContextAttributes(samples);
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (_window) _context = SDL_GL_CreateContext(_window);
        if (_context) break;
        if (_window) SDL_DestroyWindow(std::exchange(_window, nullptr));
        if (samples != 0) {
            samples = 0;
        } else if (ThroughEgl(driver)) {
            // An EGL that makes no such context: through GLX, from the start.
            spdlog::info("Render: no OpenGL 3.3 context through EGL ({}); trying GLX", SDL_GetError());
            UseGlx(driver);
            samples = options.samples;
        } else {
            break;
        }
    }
    if (!_window || !_context) {
        error = std::string("cannot open an OpenGL 3.3 core window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    PinGraphicsLibraries();
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", below the 3.3 the game needs";
        Close();
        return false;
    }
    _samples = samples;
    const bool egl = driver != "x11" || ThroughEgl(driver);
    spdlog::info("Render: {} on {} ({}, {}), {}x multisampling",
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)), driver, egl ? "EGL" : "GLX", samples);
    return true;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GetWindowSize(_window, &width, &height);
}

void SdlWindow::Swap() const {
    if (_window) SDL_GL_SwapWindow(_window);
}

bool SdlWindow::SetSwapInterval(int interval) {
    if (interval == _swapInterval) return true;
    _swapInterval = interval;
    if (SDL_GL_SetSwapInterval(interval) == 0) return true;
    spdlog::warn("Render: the driver refuses a swap interval of {}: {}", interval, SDL_GetError());
    return false;
}

bool SdlWindow::IsFullscreen() const {
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ToggleFullscreen() {
    if (!_window) return;
    if (SDL_SetWindowFullscreen(_window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        spdlog::warn("Render: cannot switch full screen: {}", SDL_GetError());
}

}  // namespace Engine::Platform
