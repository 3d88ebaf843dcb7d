// SdlEventPump: turns SDL's events into what the game hears: the left mouse button or one touch as
// the finger (Engine::Input, screen pixels with the origin at the bottom left), focus and
// minimising as pause and resume (Application::NotifyPause), the window's close button as a quit
// request, F11 as a full-screen switch. The keyboard and game controllers (opened as they are
// plugged in, closed as they go) give the game's commands and its steering axis: Esc or Start
// pause, Space, Enter or A submit, B backs, Tab (Shift+Tab) moves the focus, Left/Right, A/D, the
// d-pad or the left stick steer. Not the frame loop: the runner pumps once a frame, and waits here
// while the game is paused. Main thread only.
#pragma once

#include <SDL2/SDL.h>

#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Engine::Platform {

class SdlEventPump {
public:
    explicit SdlEventPump(SdlWindow& window) : _window(window) {}
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Starts SDL's game controllers: those plugged in now arrive as added events. False (with a
    // log line) when SDL cannot; the keyboard works all the same.
    bool StartControllers();
    // Rumbles every open controller at `strength` (0 to 1) for `ms` milliseconds.
    void Rumble(float strength, int ms);
    int ControllerCount() const { return static_cast<int>(_controllers.size()); }

    // Handles every waiting event. When `waitMs` > 0 and nothing is waiting, first sleeps in SDL until
    // an event comes or `waitMs` pass (the paused loop).
    void Pump(Application& app, Input& input, int waitMs = 0);
    // One event, as Pump handles it (tests feed events here).
    void Handle(const SDL_Event& event, Application& app, Input& input);

    // The window was closed (or SDL asked to quit); stays true.
    bool QuitAsked() const { return _quit; }
    // The window needs drawing again though no frame ran (uncovered, resized while paused).
    bool TakeRedraw() { return std::exchange(_redraw, false); }
    // The player pressed a button, a key or the stick, or touched, since the last call (the bot of
    // the attract mode hands over then).
    bool TakePlayerActed() { return std::exchange(_acted, false); }
    // The mouse button or a finger is down now.
    bool PointerHeld() const { return _mouseHeld || _fingerDown; }

private:
    Vector2 ToPixels(float windowX, float windowY) const;  // window points, top-left origin
    void UpdatePause(Application& app);
    void HandleKey(const SDL_KeyboardEvent& key, Input& input);
    void HandleControllerButton(const SDL_ControllerButtonEvent& button, Input& input);
    void UpdateSteer(Input& input) const;

    SdlWindow& _window;
    bool _quit = false;
    bool _redraw = false;
    bool _focused = true, _minimized = false;
    bool _mouseHeld = false;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
    bool _acted = false;
    bool _keyLeft = false, _keyRight = false, _padLeft = false, _padRight = false;
    float _stick = 0;  // the left stick's x, -1 to 1
    std::vector<SDL_GameController*> _controllers;
    bool _controllersStarted = false;
};

}  // namespace Engine::Platform
