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
    app.add_option("--levels", o.levels, "Levels to play headless, from the saved progress")->check(CLI::Range(0, 100'000));
    app.add_option("--bot", o.bot, "Who plays headless levels")->check(CLI::IsMember({"greedy", "random", "idle"}));
    app.add_flag("--json", o.json, "Report headless levels as JSON lines");
    app.add_option("--seed", o.seed, "Seed of the random source, to repeat a run exactly");
    app.add_option("--data-dir", o.dataDir, "Directory of saved progress and logs (default: the platform's)");
    app.add_option("--lang", o.language, "Language code such as en or ja (default: from LANG)");
    app.add_option("--remote-config", o.remoteConfig, "JSON file of remote tuning values (default: in the data dir)");
    app.add_option("--consent", o.consent, "Answer to the consent dialog when there is no window")
        ->check(CLI::IsMember({"granted", "refused"}));
    app.add_option("--ads", o.ads, "What the viewer of a rewarded advert does in headless runs")
        ->check(CLI::IsMember({"watch", "close", "fail", "none"}));

    CLI::App* save = app.add_subcommand("save", "Look at or change saved progress (for testers and designers)");
    save->require_subcommand(1);
    save->add_subcommand("show", "Print every saved key that has a file, as one JSON object")->callback([&o] {
        o.saveAction = "show";
    });
    CLI::App* set = save->add_subcommand("set", "Write one key through the game's rules and flush");
    set->add_option("KEY", o.saveKey, "Key, as in show (Level, Coin, StartUnit, SelectedSkin, ...)")->required();
    set->add_option("VALUE", o.saveValue, "Value: a number, true/false, or a skin name such as SKIN_BAT")->required();
    set->callback([&o] { o.saveAction = "set"; });
    save->add_subcommand("reset", "Delete every saved file")->callback([&o] { o.saveAction = "reset"; });
    // --data-dir and the other program options may also follow the subcommand.
    save->fallthrough();
    for (CLI::App* sub : save->get_subcommands({})) sub->fallthrough();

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
