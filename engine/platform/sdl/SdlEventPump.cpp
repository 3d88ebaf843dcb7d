// SdlEventPump: the events one by one.
#include "engine/platform/sdl/SdlEventPump.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine::Platform {

// Translates SDL events into Input commands, steering, pointer updates and pause notifications.
// Pump drains the queue into Handle, which passes keys and controller buttons to their own
// helpers. Keyboard, d-pad and stick keep separate held state, and UpdateSteer merges it into one
// axis after a change. Quit, redraw and player activity are only raised as flags for the owner to
// collect, while input and pause changes go straight to the objects passed in.
SdlEventPump::~SdlEventPump() {
    for (SDL_GameController* c : _controllers)
        SDL_GameControllerClose(c);
    // The handles are closed first, while the subsystem they belong to is still running.
    if (_controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Calling again after a success does nothing, so the single SDL_QuitSubSystem in the destructor
// matches a single start. After a failure the next call tries again.
bool SdlEventPump::StartControllers() {
    if (_controllersStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        spdlog::warn("Input: no game controllers: {}", SDL_GetError());
        return false;
    }
    _controllersStarted = true;
    return true;
}

void SdlEventPump::Rumble(float strength, int ms) {
    // The clamp keeps the product within 16 bits: 0.5 gives 32767, and 3.0 gives 65535 instead of
    // overflowing.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    // Both motors run at the same level. A negative duration becomes 0, since the cast to Uint32
    // would turn it into weeks of rumble.
    for (SDL_GameController* c : _controllers)
        SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(std::max(ms, 0)));
}

// Rebuilds the axis from everything held, so letting go of the d-pad does not cancel a steering
// key that is still down.
void SdlEventPump::UpdateSteer(Input& input) const {
    input.SetSteer(Input::SteerAxis(_keyLeft || _padLeft, _keyRight || _padRight, _stick));
}

void SdlEventPump::HandleKey(const SDL_KeyboardEvent& key, Input& input) {
    const bool down = key.type == SDL_KEYDOWN;
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_LEFT || sym == SDLK_a) _keyLeft = down;
    if (sym == SDLK_RIGHT || sym == SDLK_d) _keyRight = down;
    UpdateSteer(input);
    // Steering needed the release as well; commands come only from the first press, or a held Esc
    // would send Pause over and over.
    if (!down || key.repeat) return;
    _acted = true;
    switch (sym) {
        case SDLK_F11:
            _window.ToggleFullscreen();
            _acted = false;  // not a move of the game's
            break;
        case SDLK_ESCAPE:
            input.Press(Input::Command::Pause);
            break;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            input.Press(Input::Command::Submit);
            break;
        case SDLK_TAB:
            input.Press((key.keysym.mod & KMOD_SHIFT) ? Input::Command::FocusPrevious : Input::Command::FocusNext);
            break;
        default:
            break;
    }
}

// Works like HandleKey: left and right are tracked on press and release for steering, and the rest
// act on the press alone. The d-pad flags are shared by all open controllers.
void SdlEventPump::HandleControllerButton(const SDL_ControllerButtonEvent& button, Input& input) {
    const bool down = button.type == SDL_CONTROLLERBUTTONDOWN;
    if (button.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) _padLeft = down;
    if (button.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) _padRight = down;
    UpdateSteer(input);
    if (!down) return;
    _acted = true;
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_A:
            input.Press(Input::Command::Submit);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            input.Press(Input::Command::Back);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            input.Press(Input::Command::Pause);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            input.Press(Input::Command::FocusNext);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            input.Press(Input::Command::FocusPrevious);
            break;
        default:
            break;
    }
}

void SdlEventPump::Pump(Application& app, Input& input, int waitMs) {
    SDL_Event event;
    if (waitMs > 0) {
        // The wait takes the event off the queue, so it must be handled here, ahead of the ones
        // polled below.
        if (SDL_WaitEventTimeout(&event, waitMs)) Handle(event, app, input);
    }
    while (SDL_PollEvent(&event))
        Handle(event, app, input);
}

// Scales points to pixels, then flips y to a bottom-left origin. With a 540x960 window on a
// 1080x1920 framebuffer, (100, 200) becomes (200, 1520).
Vector2 SdlEventPump::ToPixels(float windowX, float windowY) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    _window.WindowSize(ww, wh);
    _window.DrawableSize(dw, dh);
    // A window with no size keeps a ratio of 1 rather than dividing by zero.
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {windowX * sx, static_cast<float>(dh) - windowY * sy};
}

// Focus and minimising are separate reasons to pause, so a window that regains focus while still
// minimised stays paused.
void SdlEventPump::UpdatePause(Application& app) {
    app.NotifyPause(!_focused || _minimized);  // a repeat is not reported twice
}

void SdlEventPump::Handle(const SDL_Event& e, Application& app, Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys lifted elsewhere send no key-up here: the steering lets go now.
                    _keyLeft = _keyRight = false;
                    UpdateSteer(input);
                    _focused = false;
                    UpdatePause(app);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _focused = true;
                    UpdatePause(app);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    _minimized = true;
                    UpdatePause(app);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    _minimized = false;
                    _redraw = true;
                    UpdatePause(app);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    _redraw = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(e.key, input);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, as SDL_GameControllerOpen expects; the removed event
            // below carries an instance id instead.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                // SDL returns the same pointer for a controller that is already open and counts
                // the extra open, so the close only gives that count back.
                if (std::find(_controllers.begin(), _controllers.end(), c) != _controllers.end()) {
                    SDL_GameControllerClose(c);  // announced twice (plugged in during start-up): one handle
                    break;
                }
                _controllers.push_back(c);
                spdlog::info("Input: controller \"{}\" plugged in", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The loop ends right after the erase, which invalidates the iterator.
            for (auto it = _controllers.begin(); it != _controllers.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    _controllers.erase(it);
                    break;
                }
            // A stick tilted or a d-pad pressed at the moment of unplugging must not go on
            // steering. The state is shared, so it is kept while another controller is open.
            if (_controllers.empty()) _stick = 0, _padLeft = _padRight = false, UpdateSteer(input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleControllerButton(e.cbutton, input);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                const float was = _stick;
                // The axis runs from -32768 to 32767, so full left would come out just below -1
                // without the limit.
                _stick = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
                // Only the step from no steering to some counts as an act, judged on the stick
                // alone; a stick held over, or one that SteerAxis still maps to 0, does not.
                if (Input::SteerAxis(false, false, _stick) != 0 && Input::SteerAxis(false, false, was) == 0) _acted = true;
                UpdateSteer(input);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers below; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
            if (_mouseHeld) _acted = true;
            input.SetPointer(_mouseHeld,
                             ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // While a finger is down it owns the pointer, and a moving mouse must not pull it
            // away.
            if (e.motion.which == SDL_TOUCH_MOUSEID || _fingerDown) break;
            input.SetPointerPosition(
                ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger steers: the first down until it lifts; others are ignored.
            if (e.type == SDL_FINGERDOWN && !_fingerDown) {
                _fingerDown = true;
                _acted = true;
                _finger = e.tfinger.fingerId;
            }
            // Drops other fingers, and also moves and lifts that arrive when no finger is being
            // followed.
            if (!_fingerDown || e.tfinger.fingerId != _finger) break;
            int dw = 0, dh = 0;
            _window.DrawableSize(dw, dh);
            // Finger positions are fractions of the window, so they scale by the framebuffer
            // directly, without ToPixels: y 0.25 at a height of 1920 gives 1440 from the bottom.
            const Vector2 pixels{e.tfinger.x * static_cast<float>(dw),
                                 (1.0f - e.tfinger.y) * static_cast<float>(dh)};
            // Cleared before SetPointer, so that the lift is reported as not held, at the finger's
            // last position.
            if (e.type == SDL_FINGERUP) _fingerDown = false;
            input.SetPointer(_fingerDown, pixels);
            break;
        }
        default:
            break;
    }
}

}  // namespace Engine::Platform
