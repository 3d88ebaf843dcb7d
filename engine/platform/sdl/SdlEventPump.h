// SdlEventPump: turns SDL's events into what the game hears: the left mouse button or one touch as
// the finger (Engine::Input, screen pixels with the origin at the bottom left), focus and
// minimising as pause and resume (Application::NotifyPause), the window's close button as a quit
// request, F11 as a full-screen switch. Not the frame loop: the runner pumps once a frame, and
// waits here while the game is paused. Main thread only.
#pragma once

#include <SDL2/SDL.h>

#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Engine::Platform {

class SdlEventPump {
public:
    explicit SdlEventPump(SdlWindow& window) : _window(window) {}

    // Handles every waiting event. When `waitMs` > 0 and nothing is waiting, first sleeps in SDL until
    // an event comes or `waitMs` pass (the paused loop).
    void Pump(Application& app, Input& input, int waitMs = 0);
    // One event, as Pump handles it (tests feed events here).
    void Handle(const SDL_Event& event, Application& app, Input& input);

    // The window was closed (or SDL asked to quit); stays true.
    bool QuitAsked() const { return _quit; }
    // The window needs drawing again though no frame ran (uncovered, resized while paused).
    bool TakeRedraw() { return std::exchange(_redraw, false); }

private:
    Vector2 ToPixels(float windowX, float windowY) const;  // window points, top-left origin
    void UpdatePause(Application& app);

    SdlWindow& _window;
    bool _quit = false;
    bool _redraw = false;
    bool _focused = true, _minimized = false;
    bool _mouseHeld = false;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
};

}  // namespace Engine::Platform
