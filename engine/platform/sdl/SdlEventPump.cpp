// SdlEventPump: the events one by one.
#include "engine/platform/sdl/SdlEventPump.h"

namespace Engine::Platform {

void SdlEventPump::Pump(Application& app, Input& input, int waitMs) {
    SDL_Event event;
    if (waitMs > 0) {
        if (SDL_WaitEventTimeout(&event, waitMs)) Handle(event, app, input);
    }
    while (SDL_PollEvent(&event))
        Handle(event, app, input);
}

Vector2 SdlEventPump::ToPixels(float windowX, float windowY) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    _window.WindowSize(ww, wh);
    _window.DrawableSize(dw, dh);
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {windowX * sx, static_cast<float>(dh) - windowY * sy};
}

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
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) _window.ToggleFullscreen();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers below; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
            input.SetPointer(_mouseHeld,
                             ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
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
                _finger = e.tfinger.fingerId;
            }
            if (!_fingerDown || e.tfinger.fingerId != _finger) break;
            int dw = 0, dh = 0;
            _window.DrawableSize(dw, dh);
            const Vector2 pixels{e.tfinger.x * static_cast<float>(dw),
                                 (1.0f - e.tfinger.y) * static_cast<float>(dh)};
            if (e.type == SDL_FINGERUP) _fingerDown = false;
            input.SetPointer(_fingerDown, pixels);
            break;
        }
        default:
            break;
    }
}

}  // namespace Engine::Platform
