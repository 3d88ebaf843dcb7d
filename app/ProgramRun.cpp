// ProgramRun: start-up in the program's order, the bot's wiring, and the tidy end.
#include "app/ProgramRun.h"

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/Startup.h"
#include "core/GameEventManager.h"
#include "core/save/DataSerializer.h"
#include "engine/rx/MessageBroker.h"
#include "ui/LocalizeTextMaster.h"

namespace Swarm::App {

// The Runtime gets only the seed here. Data path and language are set before the start-up hooks
// run, so that the hooks find both in place.
ProgramRun::ProgramRun(const Options& options) : _runtime({.seed = options.seed}) {
    Engine::Application& app = _runtime.App();
    if (!options.dataDir.empty()) app.SetPersistentDataPath(options.dataDir);
    if (!options.language.empty())
        app.SetSystemLanguage(Engine::Application::LanguageFromLocale(options.language));
    RunStartupHooks(KitSettingsFor(options));
    RegisterScenes(_runtime);
}

// Unsubscribes before the quit notice, so that the handler, which holds this object, hears nothing
// during it.
ProgramRun::~ProgramRun() {
    _subscriptions.Dispose();
    Quit();
}

void ProgramRun::LoadFirstScene() {
    OpenFirstScene(_runtime);
}

void ProgramRun::UseBot(Bot::Kind kind, std::uint64_t seed) {
    // The constant keeps the bot's seed different from the run's when the caller passes the same
    // number for both.
    _bot.emplace(kind, seed ^ 0x9e3779b97f4a7c15ULL);
    // Drops the handler of an earlier bot; otherwise each boss attack would be reported twice.
    _subscriptions.Clear();
    Engine::Rx::MessageBroker::Default()
        .Receive<Zumbra::GameEvent>()
        .Subscribe([this](Zumbra::GameEvent e) {
            if (e == Zumbra::GameEvent::BossLeftAttack) _bot->OnBossAttack(-1);
            if (e == Zumbra::GameEvent::BossRightAttack) _bot->OnBossAttack(+1);
        })
        .AddTo(_subscriptions);
}

void ProgramRun::Frame(float seconds) {
    // The bot moves first, so that its input counts in this same frame.
    if (_bot) _bot->Drive();
    _runtime.Tick(seconds);
}

void ProgramRun::Quit() {
    _runtime.App().NotifyQuit();  // once; the saves are flushed here
}

}  // namespace Swarm::App
