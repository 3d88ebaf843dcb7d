// HeadlessRunner: frames until done, quit asked, or a signal.
#include "app/HeadlessRunner.h"

#include <atomic>
#include <csignal>
#include <ostream>

#include <spdlog/fmt/fmt.h>

#include "app/GameScenes.h"
#include "app/Startup.h"
#include "core/save/DataSerializer.h"
#include "engine/Runtime.h"
#include "ui/LocalizeTextMaster.h"

namespace Swarm::App {

namespace {
std::atomic<bool> s_signalled{false};
extern "C" void OnHeadlessSignal(int) {
    s_signalled = true;
}
}  // namespace

Vantrel::TovikKit::KitSettings KitSettingsFor(const Options& options) {
    using Viewer = Vantrel::TovikKit::DesktopRewardedAdService::Viewer;
    Vantrel::TovikKit::KitSettings kit;
    if (!options.remoteConfig.empty()) kit.remoteConfigPath = options.remoteConfig;
    kit.consentAnswer = options.consent == "granted";
    kit.ads.viewer = options.ads == "early"   ? Viewer::CloseEarly
                     : options.ads == "never" ? Viewer::NeverReady
                                              : Viewer::WatchToEnd;
    if (options.fastAds)
        kit.ads.advertSeconds = 1, kit.ads.loadSeconds = 0.2, kit.ads.closeAfterSeconds = 0.5;
    return kit;
}

HeadlessReport RunHeadless(const Options& options, std::ostream& out) {
    Engine::Runtime runtime({.seed = options.seed});
    Engine::Application& app = runtime.App();
    if (!options.dataDir.empty()) app.SetPersistentDataPath(options.dataDir);
    if (!options.language.empty())
        app.SetSystemLanguage(Engine::Application::LanguageFromLocale(options.language));

    RunStartupHooks(KitSettingsFor(options));
    RegisterScenes(runtime);
    OpenFirstScene(runtime);

    s_signalled = false;
    auto previousInt = std::signal(SIGINT, OnHeadlessSignal);
    auto previousTerm = std::signal(SIGTERM, OnHeadlessSignal);

    HeadlessReport report;
    while (report.frames < options.frames && !app.QuitRequested()) {
        if (s_signalled) {
            report.interrupted = true;
            break;
        }
        runtime.Tick(Engine::Runtime::HeadlessFrameSeconds);
        ++report.frames;
    }
    app.NotifyQuit();  // saves are flushed here
    report.seconds = runtime.GetTime().elapsed;

    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    out << fmt::format("frames {} seconds {:.3f}{}\n", report.frames, report.seconds,
                       report.interrupted ? " (interrupted)" : "");
    return report;
}

}  // namespace Swarm::App
