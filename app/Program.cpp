// Program: start-up in the program's order, the signals, the bot's wiring, and the one way to stop.
#include "app/Program.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <utility>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "app/ContentFolder.h"
#include "app/GameScenes.h"
#include "app/Startup.h"
#include "core/GameEventManager.h"
#include "core/save/DataSerializer.h"
#include "engine/rx/MessageBroker.h"
#include "engine/time/Time.h"
#include "ui/LocalizeTextMaster.h"

namespace Swarm::App {

namespace {

// Set by SIGINT or SIGTERM; all a handler may safely do. The frame loop reads it between frames.
volatile std::sig_atomic_t s_quitSignal = 0;
// The flag stays at 1 however many signals come, until the next Program is built. QuitRequested
// turns it into a quit of the application.
extern "C" void OnQuitSignal(int) {
    s_quitSignal = 1;
}

// Runs in the constructor's initialiser list, before its body, so a --data-dir is not known to the
// Runtime yet; the body sets it afterwards.
Engine::RuntimeOptions RuntimeOptionsFor(const Options& options) {
    return {.seed = options.seed,
            .app = {.name = std::string(GameName),
                    .dataFolder = std::string(DataFolderName),
                    .contentDir = FindContentFolder(options.contentDir).dir}};
}

// Saves of the builds that named the data folder after the title move to the lower-case folder once.
// Only in the platform's data folder ($XDG_DATA_HOME or ~/.local/share), never the ./swarm-data of a
// process with neither.
void MoveOlderDataFolder(const std::filesystem::path& dataPath) {
    // ~/.local/share/swarm passes; ./swarm-data has another last part and stops here.
    if (dataPath.filename() != DataFolderName || !dataPath.has_parent_path()) return;
    std::error_code ec;
    const std::filesystem::path older = dataPath.parent_path() / std::string(GameName);
    // A folder that already exists under the new name wins: nothing is merged or overwritten. This
    // also makes a second call harmless, as both PrepareDataFolder and the Program constructor
    // come here.
    if (std::filesystem::exists(dataPath, ec) || !std::filesystem::is_directory(older, ec)) return;
    std::filesystem::rename(older, dataPath, ec);
    // A failed move is only logged, and the start goes on with the new path.
    if (ec) spdlog::warn("the saves in {} could not move to {}: {}", older.string(), dataPath.string(), ec.message());
}

}  // namespace

Vantrel::TovikKit::KitSettings KitSettingsFor(const Options& options, bool playerAnswersConsent) {
    using Viewer = Vantrel::TovikKit::DesktopRewardedAdService::Viewer;
    Vantrel::TovikKit::KitSettings kit;
    if (!options.remoteConfig.empty()) kit.remoteConfigPath = options.remoteConfig;
    // Left unset when the player is to answer. Otherwise "granted" alone means yes, and whatever
    // else stands there counts as a refusal.
    if (!playerAnswersConsent) kit.consentAnswer = options.consent == "granted";
    // A value other than "early" or "never" gives the viewer who watches to the end.
    kit.ads.viewer = options.ads == "early"   ? Viewer::CloseEarly
                     : options.ads == "never" ? Viewer::NeverReady
                                              : Viewer::WatchToEnd;
    // The three times shrink together, so that closing at 0.5 s still falls within the 1 s advert.
    if (options.fastAds)
        kit.ads.advertSeconds = 1, kit.ads.loadSeconds = 0.2, kit.ads.closeAfterSeconds = 0.5;
    return kit;
}

std::string DataDirProblem(const std::string& dir) {
    if (dir.empty()) return {};
    const std::filesystem::path path(dir);
    std::error_code ec;
    // The error code is kept only for the message; whether a folder is there afterwards is what
    // decides.
    std::filesystem::create_directories(path, ec);
    const std::string what = "swarm: --data-dir \"" + dir + "\": ";
    if (!std::filesystem::is_directory(path)) return what + (ec ? ec.message() : std::string("not a directory"));
    // Writing is the only sure test (permissions, a read-only file system, quotas).
    const std::filesystem::path probe = path / (".swarm-write-test-" + std::to_string(::getpid()));
    // O_EXCL makes the call fail rather than open a file that is already there, and the process id
    // in the name keeps two processes from colliding on one probe.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return what + "cannot write there: " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// A folder given with --data-dir is returned as it is, with no move and no check; DataDirProblem
// does the checking.
std::filesystem::path PrepareDataFolder(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    std::filesystem::path path = Engine::Application::DefaultDataPath(DataFolderName);
    MoveOlderDataFolder(path);
    return path;
}

void SetUpLogging(const Options& options) {
    auto logger = std::make_shared<spdlog::logger>(std::string(GameName),
                                                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    // Has to be in place before a Program is built, whose constructor may already warn about the
    // language or the folder move.
    logger->set_level(options.verbose ? spdlog::level::trace : spdlog::level::warn);
    spdlog::set_default_logger(std::move(logger));
}

Program::Program(const Options& options, Start start)
    : _runtime(RuntimeOptionsFor(options)), _pauseAtFrame(options.pauseAtFrame) {
    Engine::Application& app = _runtime.App();
    // An explicit folder replaces the path the Runtime worked out, and then no older folder is
    // moved.
    if (!options.dataDir.empty())
        app.SetPersistentDataPath(options.dataDir);
    else
        MoveOlderDataFolder(app.PersistentDataPath());
    if (!options.language.empty()) {
        std::string language = Engine::Application::LanguageFromLocale(options.language);
        const auto& known = Zumbra::LocalizeTextMaster::LanguageTable;
        // Checked before the language is set, so that the application is not given one without a
        // column in the text table.
        if (std::find(known.begin(), known.end(), language) == known.end()) {
            spdlog::warn("--lang {}: the game has no texts in that language; English is used", options.language);
            language = "en";
        }
        app.SetSystemLanguage(language);
    }
    app.SetSafeAreaInsets({options.safeLeft, options.safeTop, options.safeRight, options.safeBottom});
    // Cleared before the handlers go in: a signal that ended an earlier Program in this process
    // must not end this one, and one that arrives after the handlers are set must not be wiped.
    s_quitSignal = 0;
    _previousInt = std::signal(SIGINT, OnQuitSignal);
    _previousTerm = std::signal(SIGTERM, OnQuitSignal);
    // The save command stops here with the signals caught, but without services or scenes.
    if (start == Start::Saves) return;
    RunStartupHooks(KitSettingsFor(options, start == Start::Window));
    RegisterScenes(_runtime);
}

// The subscription goes first, so no boss event reaches the bot during the quit. The flush needs
// the store open, so Close follows Quit.
Program::~Program() {
    _subscriptions.Dispose();
    Quit();
    Zumbra::DataSerializer::Close();
    // SIG_ERR means that installing our handler failed, so there is nothing to hand back.
    if (_previousInt != SIG_ERR) std::signal(SIGINT, _previousInt);
    if (_previousTerm != SIG_ERR) std::signal(SIGTERM, _previousTerm);
}

void Program::OpenFirstScene() {
    // Qualified because the plain name would find this member, which takes no argument.
    App::OpenFirstScene(_runtime);
}

// Replaces an earlier bot. The reference returned holds until the next UseBot or StopBot.
Bot& Program::UseBot(Bot::Kind kind, std::uint64_t seed, bool takeOffers) {
    // Mixed with a constant, so that a caller who passes the run's own seed does not start the bot
    // from the same number as the Runtime.
    _bot.emplace(kind, seed ^ 0x9e3779b97f4a7c15ULL, takeOffers);
    // Without this a second UseBot would leave two subscriptions, and the bot would hear each
    // attack twice.
    _subscriptions.Clear();
    Engine::Rx::MessageBroker::Default()
        .Receive<Zumbra::GameEvent>()
        .Subscribe([this](Zumbra::GameEvent e) {
            if (e == Zumbra::GameEvent::BossLeftAttack) _bot->OnBossAttack(-1);
            if (e == Zumbra::GameEvent::BossRightAttack) _bot->OnBossAttack(+1);
        })
        .AddTo(_subscriptions);
    return *_bot;
}

bool Program::StopBot() {
    if (!_bot) return false;
    // Before the reset: the handler uses _bot unchecked, so it may be subscribed only while there
    // is a bot.
    _subscriptions.Clear();
    _bot.reset();
    return true;
}

void Program::Frame(float seconds) {
    // A pause asked on the command line lasts between two frames, as no frame runs while a window
    // is in the background.
    if (std::exchange(_pausedByOption, false)) App().NotifyPause(false);
    // Before the Tick, so that the frame about to run sees the finger where the bot has just put
    // it.
    if (_bot) _bot->Drive();
    _runtime.Tick(seconds);
    // With --pause-at-frame 10 the pause is sent once frame 10 has run, and the next call of Frame
    // lifts it before frame 11. Zero means no pause.
    if (_pauseAtFrame > 0 && Engine::Time::FrameCount() == _pauseAtFrame) {
        App().NotifyPause(true);
        _pausedByOption = true;
    }
}

bool Program::QuitRequested() {
    // The flag is not cleared here, so Interrupted can still tell a signal from a quit the game
    // asked for.
    if (s_quitSignal) App().Quit();
    return App().QuitRequested();
}

bool Program::Interrupted() const {
    return s_quitSignal != 0;
}

void Program::Quit() {
    _runtime.App().NotifyQuit();  // once; the saves are flushed here
}

}  // namespace Swarm::App
