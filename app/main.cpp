// swarm: the program. Parses the command line and hands over to a runner: the window by default,
// the screenshot, the headless loop or the save command.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/LevelRunner.h"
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
    if (!options.saveAction.empty()) return Swarm::App::RunSaveCommand(options, std::cout, std::cerr);
    if (!options.screenshot.empty()) return Swarm::App::RunScreenshot(options, std::cout, std::cerr);
    if (!options.headless) return Swarm::App::RunWindow(options, std::cout, std::cerr);
    if (options.levels > 0) {
        Swarm::App::RunLevels(options, std::cout);
        return 0;
    }
    const auto report = Swarm::App::RunHeadless(options, std::cout);
    return report.interrupted ? 130 : 0;
}
