// SdlWindow: the game's SDL window with its OpenGL 3.3 core context (through libepoxy), or, for
// pictures without a display, a hidden window on SDL's offscreen driver that only carries a context.
// Not the frame loop (app/WindowRunner) and not the renderer. Owns the window, the context and the
// video subsystem; one at a time, main thread only.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <string_view>

namespace Engine::Platform {

class SdlWindow {
public:
    enum class Mode {
        Window,     // a real window on the desktop; refuses SDL's display-less drivers
        Offscreen,  // SDL's offscreen driver (EGL): a context, no display needed
    };
    struct Options {
        std::string title;  // the program's name (AppInfo)
        int width = 540, height = 960;  // window points
        Mode mode = Mode::Window;
        int samples = 4;  // multisampling of the window's framebuffer; dropped when refused
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and makes its context current. On failure returns false with one line in
    // `error` saying why (no display, no GL 3.3, ...), and leaves nothing open.
    bool Open(const Options& options, std::string& error);
    bool IsOpen() const { return _window != nullptr; }

    // The framebuffer's size in pixels (differs from the window's points on high-density screens).
    void DrawableSize(int& width, int& height) const;
    // The window's size in points, as mouse events report positions.
    void WindowSize(int& width, int& height) const;
    void Swap() const;
    // 0 no vertical sync, 1 one frame per refresh; returns false when the driver refuses.
    bool SetSwapInterval(int interval);
    void ToggleFullscreen();
    bool IsFullscreen() const;
    int Samples() const { return _samples; }

    // Whether the environment names a display at all (DISPLAY or WAYLAND_DISPLAY).
    static bool DisplayNamed();

private:
    void Close();
    void LoadGlLibrary(std::string_view driver);
    static bool ThroughEgl(std::string_view driver);
    void UseGlx(std::string_view driver);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _videoStarted = false;
    bool _libraryLoaded = false;  // SDL_GL_LoadLibrary, which Close undoes
    int _samples = 0;
    int _swapInterval = -2;  // none set yet
};

}  // namespace Engine::Platform
