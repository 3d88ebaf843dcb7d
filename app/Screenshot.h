// Screenshot: `swarm --screenshot out.png [--level L] [--frames N] [--size WxH] [--scene S [--page N]] [--dialog D] [--quality Q]`: plays the game
// offscreen (SDL's offscreen video driver, no display needed) in a temporary data directory, with
// the greedy bot at the pointer, for N frames of 1/60 s, then draws the last frame and writes it as
// a PNG, at high quality unless --quality says otherwise. The player's own saves are never read or touched. Also OffscreenView, the offscreen
// context, renderer and picture that the rendering test and the render benchmark share.
// Not the window (WindowRunner). Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/Renderer.h"

namespace Swarm::App {

// Frames played before the picture when --frames is not given: level 1's course mid-run, its gates
// ahead of the swarm.
inline constexpr int DefaultScreenshotFrames = 420;
// With --scene: frames after the scene opens, for its models to load and its openings to settle.
inline constexpr int DefaultSceneFrames = 90;
// The longest the loading scene is waited for before a --scene picture (it hands over within 5 s).
inline constexpr int MaxLoadingFrames = 600;

// 0 on success (one line on `out`); 2 for a path that cannot be written; 1 when no offscreen
// context can be made or the file cannot be written (one line on `err`).
int RunScreenshot(const Options& options, std::ostream& out, std::ostream& err);

// Whether `file` names a file (not a directory) in a directory that exists.
bool CanWritePicture(const std::filesystem::path& file);

// An offscreen OpenGL 3.3 context with the game's renderer (and its passes) drawing into a
// multisampled picture of a fixed size. Open it before the run whose scene it draws.
class OffscreenView {
public:
    OffscreenView() = default;
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // False with a one-line reason when there is no offscreen context to be had (no EGL, no GL 3.3).
    // `samples`: multisampling of the picture (capped at what the driver offers; 0 for none).
    bool Open(int width, int height, std::string& error, int samples = 4);
    // Draws the active scene from its main camera into the picture.
    void Render();
    // The window's frame in two halves into the picture (Renderer::PresentFrame, SubmitFrame).
    void Present();
    void Submit();
    // The last picture, RGBA8, top row first.
    void Read(std::vector<std::uint8_t>& rgba);

    int Width() const { return _target.Width(); }
    int Height() const { return _target.Height(); }
    Engine::Gfx::Renderer& GetRenderer() { return _renderer; }
    // The camera of the last picture (to find where world points landed).
    const Engine::Gfx::FrameView& LastView() const { return _renderer.LastView(); }

private:
    Engine::Platform::SdlWindow _window;  // declared first: the context outlives what uses it
    Engine::Gfx::RenderTarget _target;
    Engine::Gfx::Renderer _renderer;
};

}  // namespace Swarm::App
