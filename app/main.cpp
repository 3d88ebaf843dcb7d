// swarm: the program. Parses the command line, sets up the log, checks the content folder and hands
// over to a runner: the window by default, the screenshot, a model's picture, the headless loop or the save command.
// Each runner starts and stops the game through Program.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/DataFolderLock.h"
#include "app/HeadlessRunner.h"
#include "app/LevelRunner.h"
#include "app/ModelPicture.h"
#include "app/Program.h"
#include "app/SaveCommand.h"
#include "app/Screenshot.h"
#include "app/WindowRunner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Swarm::App::ParseResult parsed = Swarm::App::ParseCommandLine(args);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
        return parsed.exitCode;
    }
    const Swarm::App::Options& options = *parsed.options;
    Swarm::App::SetUpLogging(options);
    // The save command reads no content, but a bad --content-dir is refused all the same.
    const Swarm::App::ContentFolder content = Swarm::App::FindContentFolder(options.contentDir);
    if (content.dir.empty() && (!options.contentDir.empty() || options.saveAction.empty())) {
        std::cerr << content.error << "\n";
        return content.exitCode;
    }
    // What changes the saves runs alone on its data folder (a screenshot plays in a scratch folder).
    Swarm::App::DataFolderLock lock;
    const auto takeFolder = [&] {
        const std::string held = lock.Take(Swarm::App::PrepareDataFolder(options));
        if (!held.empty()) std::cerr << held << "\n";
        return held.empty();
    };
    if (!options.saveAction.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(Swarm::App::PrepareDataFolder(options), ec) && !takeFolder()) return 2;
        return Swarm::App::RunSaveCommand(options, std::cout, std::cerr);
    }
    // A game that cannot save would play on and lose it all: refused before it starts.
    if (const std::string problem = Swarm::App::DataDirProblem(options.dataDir); !problem.empty()) {
        std::cerr << problem << "\n";
        return 2;
    }
    if (!options.screenshot.empty()) return Swarm::App::RunScreenshot(options, std::cout, std::cerr);
    if (!options.renderModel.empty()) return Swarm::App::RunModelPicture(options, std::cout, std::cerr);
    if (!takeFolder()) return 2;
    if (!options.headless) return Swarm::App::RunWindow(options, std::cout, std::cerr);
    if (options.levels > 0) return Swarm::App::RunLevels(options, std::cout).ExitCode();
    const auto report = Swarm::App::RunHeadless(options, std::cout);
    if (report.interrupted) return 130;
    return report.saveError.empty() ? 0 : 3;
}
