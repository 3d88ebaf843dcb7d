// Program: the one way the program starts and stops, for every runner (window, screenshot, headless,
// levels, save command), the rendering tests and the benchmarks. Start: the Runtime (seeded, told the
// game's name and content folder), the data directory and language (the save store and the text table
// open afresh for them), SIGINT and SIGTERM turned into a quit request, then the start-up hooks (the
// kit and the services) and the game's scenes (GameScenes).
// Stop, in this order: the quit notice (the saves are flushed), the save store closed, the signals
// handed back, the Runtime destroyed with every piece of the run's state (engine/Globals.h); so another run can follow
// in the same process. Not a frame loop and not a window: the runner decides when frames run and
// what draws them. One at a time; main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/Bot.h"
#include "app/CommandLine.h"
#include "engine/Runtime.h"
#include "engine/rx/Subscription.h"
#include "kit/KitSettings.h"

namespace Swarm::App {

// The game's name: the window's title. Its data folder is $XDG_DATA_HOME/swarm (or ~/.local/share/swarm),
// where a folder of the older name "Swarm" is moved on first start.
inline constexpr std::string_view GameName = "Swarm";
inline constexpr std::string_view DataFolderName = "swarm";

// The service kit as the command line sets it up (advert viewer chosen; the consent dialog answered
// by --consent, unless the player answers it in the window).
Vantrel::TovikKit::KitSettings KitSettingsFor(const Options& options, bool playerAnswersConsent = false);

// Why the game cannot keep its saves in `dir` (created if missing), or empty when it can: it must
// be a folder the program may write in. An empty `dir` (the platform's) is not checked.
std::string DataDirProblem(const std::string& dir);

// The folder the game keeps its saves in: --data-dir, or the platform's (where a folder of the older
// name moves first, so that what takes the folder's lock takes the saves that will be read).
std::filesystem::path PrepareDataFolder(const Options& options);

// The process's log, once, before any runner: every line to stderr (stdout stays the report's, so a
// --json run prints JSON lines only), warnings and errors unless --verbose.
void SetUpLogging(const Options& options);

class Program {
public:
    enum class Start {
        Game,    // the start-up hooks and the scenes: a run of the game
        Window,  // the same, and the consent dialog waits for the player (no --consent answer)
        Saves,   // only the Runtime over the data directory: the save command
    };
    explicit Program(const Options& options, Start start = Start::Game);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Asks for the first scene (the loading scene); it is built at the end of the next frame.
    void OpenFirstScene();
    // From now on a bot of `kind` moves the finger before every Frame and hears the boss.
    Bot& UseBot(Bot::Kind kind, std::uint64_t seed, bool takeOffers = false);
    // The bot plays no more (the player takes over); whether there was one.
    bool StopBot();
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
    // Whether the frame loop should end: the game asked to quit, or SIGINT or SIGTERM came (which
    // then counts as a quit request of the application).
    bool QuitRequested();
    // Whether a signal ended the run.
    bool Interrupted() const;
    // Sends the quit notice now (flushing the saves); the destructor then skips it.
    void Quit();

    Engine::Runtime& GetRuntime() { return _runtime; }
    Engine::Application& App() { return _runtime.App(); }

private:
    // Declared first, so it is destroyed last, after everything that runs in it.
    Engine::Runtime _runtime;
    std::optional<Bot> _bot;
    Engine::Rx::CompositeDisposable _subscriptions;
    using Handler = void (*)(int);
    Handler _previousInt = nullptr, _previousTerm = nullptr;
    std::int64_t _pauseAtFrame = 0;  // --pause-at-frame
    bool _pausedByOption = false;
};

}  // namespace Swarm::App
