// CommandLine: options and their checks.
#include "app/CommandLine.h"

#include <sstream>

#include <CLI/CLI.hpp>

namespace Swarm::App {

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    CLI::App app{"Swarm: steer a swarm of mosquitoes along a course of gates and hazards.", "swarm"};
    app.add_flag("--headless", o.headless, "Run the game loop without a window, 1/60 s per frame");
    app.add_option("--frames", o.frames, "Frames to run headless")->check(CLI::Range(0, 100'000'000));
    app.add_option("--seed", o.seed, "Seed of the random source, to repeat a run exactly");
    app.add_option("--data-dir", o.dataDir, "Directory of saved progress and logs (default: the platform's)");
    app.add_option("--lang", o.language, "Language code such as en or ja (default: from LANG)");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    ParseResult result;
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        result.exitCode = app.exit(e, out, err);
        result.output = out.str() + err.str();
        return result;
    }
    result.options = o;
    return result;
}

}  // namespace Swarm::App
