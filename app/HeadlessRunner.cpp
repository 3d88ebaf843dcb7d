// HeadlessRunner: frames until done, quit asked, or a signal.
#include "app/HeadlessRunner.h"

#include <atomic>
#include <csignal>
#include <ostream>

#include <spdlog/fmt/fmt.h>

#include "engine/Runtime.h"

namespace Swarm::App {

namespace {
std::atomic<bool> s_signalled{false};
extern "C" void OnSignal(int) { s_signalled = true; }
}  // namespace

HeadlessReport RunHeadless(const Options& options, std::ostream& out) {
    Engine::Runtime runtime({.seed = options.seed});
    Engine::Application& app = runtime.App();
    if (!options.dataDir.empty()) app.SetPersistentDataPath(options.dataDir);
    if (!options.language.empty()) app.SetSystemLanguage(Engine::Application::LanguageFromLocale(options.language));

    s_signalled = false;
    auto previousInt = std::signal(SIGINT, OnSignal);
    auto previousTerm = std::signal(SIGTERM, OnSignal);

    HeadlessReport report;
    while (report.frames < options.frames && !app.QuitRequested()) {
        if (s_signalled) {
            report.interrupted = true;
            break;
        }
        runtime.Tick(Engine::Runtime::HeadlessFrameSeconds);
        ++report.frames;
    }
    app.NotifyQuit();
    report.seconds = runtime.GetTime().elapsed;

    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    out << fmt::format("frames {} seconds {:.3f}{}\n", report.frames, report.seconds,
                       report.interrupted ? " (interrupted)" : "");
    return report;
}

}  // namespace Swarm::App
