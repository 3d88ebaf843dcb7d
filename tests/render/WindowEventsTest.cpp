// The window's events as the game hears them: focus and minimising pause and resume (each change
// reported once), closing asks to quit, the left mouse button or one finger is the pointer in pixels
// from the bottom left. Events are fed to the pump as SDL would deliver them, on a hidden window of
// SDL's offscreen driver; skipped when none can be made.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlWindow.h"

using namespace Engine;

namespace {

struct WindowEventsTest : ::testing::Test {
    Runtime runtime;
    Platform::SdlWindow window;
    std::vector<bool> pauses;
    Rx::Subscription watch;

    void SetUp() override {
        Platform::SdlWindow::Options options;
        options.mode = Platform::SdlWindow::Mode::Offscreen;
        options.width = 540;
        options.height = 960;
        std::string error;
        if (!window.Open(options, error)) GTEST_SKIP() << "no offscreen window: " << error;
        watch = runtime.App().OnPause().Subscribe([this](bool paused) { pauses.push_back(paused); });
    }
    void Send(Platform::SdlEventPump& pump, const SDL_Event& e) {
        pump.Handle(e, runtime.App(), runtime.GetInput());
    }
    static SDL_Event Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // What the next frame sees.
    Input& Frame() {
        runtime.GetInput().BeginFrame();
        return runtime.GetInput();
    }
};

}  // namespace

TEST_F(WindowEventsTest, FocusAndMinimisingPauseOnceAndResumeWhenBothAreBack) {
    Platform::SdlEventPump pump(window);
    Send(pump, Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(pump, Window(SDL_WINDOWEVENT_MINIMIZED));  // still away: not reported again
    EXPECT_TRUE(runtime.App().IsPaused());
    Send(pump, Window(SDL_WINDOWEVENT_RESTORED));  // shown again but without focus: still paused
    EXPECT_TRUE(runtime.App().IsPaused());
    EXPECT_TRUE(pump.TakeRedraw()) << "a restored window is drawn again";
    Send(pump, Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(runtime.App().IsPaused());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(pump.QuitAsked());

    Send(pump, Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(pump.QuitAsked());
    Platform::SdlEventPump other(window);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(other, quit);
    EXPECT_TRUE(other.QuitAsked());
}

TEST_F(WindowEventsTest, TheLeftButtonOrOneFingerIsThePointerInPixelsFromTheBottomLeft) {
    Platform::SdlEventPump pump(window);
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    ASSERT_EQ(h, 960);

    Send(pump, Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Input& input = Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), Vector3(100, 760, 0));
    Send(pump, Mouse(SDL_MOUSEMOTION, 150, 100));
    Send(pump, Mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_RIGHT));  // not the finger
    Send(pump,
         Mouse(SDL_MOUSEBUTTONUP, 300, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
    EXPECT_TRUE(Frame().GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), Vector3(150, 860, 0));
    Send(pump, Mouse(SDL_MOUSEBUTTONUP, 150, 100));
    EXPECT_TRUE(Frame().GetMouseButtonUp(0));

    // Touch: the first finger down steers until it lifts; a second one is ignored.
    Send(pump, Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    Send(pump, Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    EXPECT_TRUE(Frame().GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), Vector3(135, 480, 0));
    Send(pump, Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    Send(pump, Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    Send(pump, Mouse(SDL_MOUSEMOTION, 10, 10));  // the mouse does not move a finger's pointer
    Frame();
    EXPECT_EQ(input.MousePosition(), Vector3(270, 720, 0));
    Send(pump, Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    EXPECT_TRUE(Frame().GetMouseButton(0)) << "the other finger lifting changes nothing";
    Send(pump, Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_TRUE(Frame().GetMouseButtonUp(0));
}

namespace {

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Pad(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.type = type;
    e.cbutton.button = button;
    return e;
}

SDL_Event Stick(Sint16 x) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = x;
    return e;
}

}  // namespace

// The keys and a controller's buttons as the game's commands, each key of a pair steering while it
// is held (the other side or the stick taking over when it lifts), a held key's repeats giving no
// second command, and every press counting as the player's act (the bot hands over) but F11.
TEST_F(WindowEventsTest, KeysAndControllerButtonsAreCommandsAndTheSteeringAxis) {
    Platform::SdlEventPump pump(window);
    Input& input = runtime.GetInput();
    auto frame = [&] { runtime.Tick(1.0f / 60); };
    using C = Input::Command;
    const struct {
        SDL_Event event;
        C command;
    } presses[] = {
        {Key(SDL_KEYDOWN, SDLK_ESCAPE), C::Pause},
        {Key(SDL_KEYDOWN, SDLK_SPACE), C::Submit},
        {Key(SDL_KEYDOWN, SDLK_RETURN), C::Submit},
        {Key(SDL_KEYDOWN, SDLK_TAB), C::FocusNext},
        {Key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT), C::FocusPrevious},
        {Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), C::Submit},
        {Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), C::Back},
        {Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START), C::Pause},
    };
    for (const auto& p : presses) {
        Send(pump, p.event);
        EXPECT_TRUE(pump.TakePlayerActed());
        frame();
        EXPECT_TRUE(input.GetCommandDown(p.command)) << static_cast<int>(p.command);
        EXPECT_EQ(input.CommandCount(p.command), 1);
    }
    Send(pump, Key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1));  // the key held: its repeats
    frame();
    EXPECT_FALSE(input.AnyCommandDown());

    Send(pump, Key(SDL_KEYDOWN, SDLK_LEFT));
    frame();
    EXPECT_EQ(input.Steer(), -1);
    Send(pump, Key(SDL_KEYDOWN, SDLK_d));  // both sides held: they cancel
    frame();
    EXPECT_EQ(input.Steer(), 0);
    Send(pump, Key(SDL_KEYUP, SDLK_LEFT));
    frame();
    EXPECT_EQ(input.Steer(), 1);
    Send(pump, Key(SDL_KEYUP, SDLK_d));
    Send(pump, Stick(-32768));
    frame();
    EXPECT_EQ(input.Steer(), -1) << "the stick when no key is held";
    Send(pump, Stick(1000));  // inside the dead zone
    frame();
    EXPECT_EQ(input.Steer(), 0);

    (void)pump.TakePlayerActed();
    int width = 0, height = 0;
    window.WindowSize(width, height);
    Send(pump, Key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_FALSE(pump.TakePlayerActed()) << "full screen is not a move of the game's";
    EXPECT_TRUE(window.IsFullscreen());
    Send(pump, Key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_FALSE(window.IsFullscreen());
    int afterW = 0, afterH = 0;
    window.WindowSize(afterW, afterH);
    EXPECT_EQ(afterW, width);
    EXPECT_EQ(afterH, height);
}

namespace {

struct FakePadRumble {
    int calls = 0;
    Uint16 low = 0, high = 0;
};

int SDLCALL RecordPadRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* r = static_cast<FakePadRumble*>(userdata);
    ++r->calls;
    r->low = low;
    r->high = high;
    return 0;
}

}  // namespace

// A controller plugged in while the game runs (SDL's virtual controller): opened, its A press
// heard as Submit, the game's rumble reaching it at the asked strength, and closed when it goes.
TEST_F(WindowEventsTest, AControllerPluggedInIsHeardRumbledAndLetGo) {
    // The hidden window never has the focus, and SDL keeps a controller's presses from a window
    // without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Platform::SdlEventPump pump(window);
    if (!pump.StartControllers()) GTEST_SKIP() << "no game controllers in this SDL";
    FakePadRumble rumble;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.userdata = &rumble;
    desc.Rumble = RecordPadRumble;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    pump.Pump(runtime.App(), runtime.GetInput());
    EXPECT_EQ(pump.ControllerCount(), 1);

    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    pump.Pump(runtime.App(), runtime.GetInput());
    runtime.Tick(1.0f / 60);
    EXPECT_TRUE(runtime.GetInput().GetCommandDown(Input::Command::Submit));
    EXPECT_TRUE(pump.TakePlayerActed());

    pump.Rumble(0.5f, 40);
    EXPECT_EQ(rumble.calls, 1);
    EXPECT_EQ(rumble.low, 0x7FFF);
    EXPECT_EQ(rumble.high, 0x7FFF);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    pump.Pump(runtime.App(), runtime.GetInput());
    EXPECT_EQ(pump.ControllerCount(), 0);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}
