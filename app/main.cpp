// swarm: the program. Parses the command line and hands over to a runner.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/LevelRunner.h"
#include "app/SaveCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Swarm::App::ParseResult parsed = Swarm::App::ParseCommandLine(args);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
        return parsed.exitCode;
    }
    const Swarm::App::Options& options = *parsed.options;
    if (!options.saveAction.empty()) return Swarm::App::RunSaveCommand(options, std::cout, std::cerr);
    if (!options.headless) {
        std::cout << "swarm: this build has no window yet; running the headless loop "
                     "(see swarm --help).\n";
    }
    if (options.levels > 0) {
        Swarm::App::RunLevels(options, std::cout);
        return 0;
    }
    const auto report = Swarm::App::RunHeadless(options, std::cout);
    return report.interrupted ? 130 : 0;
}
