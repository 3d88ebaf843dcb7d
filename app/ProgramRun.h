// ProgramRun: one run of the game in this process, as the program starts it: the Runtime (seeded),
// the data directory and language, the start-up hooks, the game's scenes (GameScenes) and the first
// scene load (the loading scene); optionally a bot at the pointer that hears the boss. When it ends, the quit
// notice goes out (the saves are flushed) and the process-wide state is put back, so another run can follow
// in the same process. Shared by the window, the screenshot, the rendering test and the render benchmark. Not
// a frame loop and not a window: the caller decides when frames run and what draws them. One at a time; main
// thread only.
#pragma once

#include <memory>
#include <optional>

#include "app/Bot.h"
#include "app/CommandLine.h"
#include "engine/Runtime.h"
#include "engine/rx/Subscription.h"

namespace Swarm::App {

class ProgramRun {
public:
    // Sets up everything up to (not including) the first scene load.
    explicit ProgramRun(const Options& options);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Asks for the first scene (the loading scene); it is built at the end of the next frame.
    void LoadFirstScene();
    // From now on a bot of `kind` moves the finger before every Frame.
    void UseBot(Bot::Kind kind, std::uint64_t seed);
    // One frame whose real duration was `seconds`: the bot, if any, then the Runtime's Tick.
    void Frame(float seconds = Engine::Runtime::HeadlessFrameSeconds);
    // Frames until `done()` holds after one, at most `maxFrames`; whether it came to hold.
    template <class Done>
    bool FramesUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    // Sends the quit notice now (flushing the saves); the destructor then skips it.
    void Quit();

    Engine::Runtime& GetRuntime() { return _runtime; }
    Engine::Application& App() { return _runtime.App(); }

private:
    Engine::Runtime _runtime;
    std::optional<Bot> _bot;
    Engine::Rx::CompositeDisposable _subscriptions;
};

}  // namespace Swarm::App
