// CommandLine: options and their checks.
#include "app/CommandLine.h"

#include <charconv>
#include <sstream>

#include <CLI/CLI.hpp>

#include "core/SkinCatalogue.h"

#ifndef SWARM_VERSION
// Used only when the build does not define the macro itself; whatever it defines must be a string
// literal or similar, because --version appends it to a std::string.
#define SWARM_VERSION "unknown"
#endif

namespace Swarm::App {

namespace {

// Both bounds hold for window and screenshot sides; insets share only MaxSide, since an inset of 0
// is valid.
constexpr int MinSide = 16, MaxSide = 8192;

// "WxH" in pixels, each side within [MinSide, MaxSide].
bool ParseSize(const std::string& text, int& width, int& height) {
    // The split is at the first x of either case. In "540x960x2" the height part is "960x2", where
    // the number stops before its end, so the text is refused.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    // from_chars skips no spaces and takes no plus sign, and p == end refuses trailing text. A
    // number that parses but is out of range has already been written to out ("8x960" leaves width
    // at 8), so the outputs count only when ParseSize returns true.
    auto number = [](const char* begin, const char* end, int& out) {
        const auto [p, ec] = std::from_chars(begin, end, out);
        return ec == std::errc() && p == end && out >= MinSide && out <= MaxSide;
    };
    const char* s = text.data();
    // An empty side, as in "x960", gives from_chars nothing to read and fails; the height is not
    // looked at once the width has failed.
    return number(s, s + x, width) && number(s + x + 1, s + text.size(), height);
}

// "L,T,R,B": four whole or decimal numbers of pixels, each from 0 to MaxSide.
bool ParseInsets(const std::string& text, float (&out)[4]) {
    const char* p = text.data();
    const char* end = p + text.size();
    // For "0,80,0,40" the first pass reads 0 and stops at the comma; each later pass steps over
    // one comma before reading its number. As in ParseSize, a failure can leave part of out
    // written.
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p == end || *p != ',') return false;
            ++p;
        }
        const auto [next, ec] = std::from_chars(p, end, out[i]);
        // Written as a negated range so that "nan", which from_chars accepts, is refused too: each
        // comparison with it is false.
        if (ec != std::errc() || !(out[i] >= 0 && out[i] <= MaxSide)) return false;
        p = next;
    }
    // Text after the fourth number, such as a fifth value, makes the whole string invalid.
    return p == end;
}

}  // namespace

// Takes the arguments without the program name, as CLI11 does for a vector. Success fills
// result.options; help, the version or a usage error returns early with only exitCode and output
// set.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    // The options below are bound to these fields by reference and write to them during the parse,
    // so o has to outlive it. A field whose option is absent keeps its default from Options.
    Options o;
    CLI::App app{"Swarm: steer a swarm of mosquitoes along a course of gates and hazards.", "swarm"};
    app.set_version_flag("--version", std::string("swarm ") + SWARM_VERSION, "Print the version and exit");
    // The handle is kept for the excludes calls below; CLI11 applies an exclusion in both
    // directions, so --headless itself needs no list.
    CLI::Option* headless =
        app.add_flag("--headless", o.headless, "Run the game loop without a window, 1/60 s per frame");
    app.add_option("--frames", o.frames, "Frames to run headless, or before the screenshot; the window quits after them")
        ->check(CLI::Range(0, 100'000'000));
    app.add_option("--levels", o.levels, "Levels to play headless, from the saved progress")
        ->check(CLI::Range(0, 100'000));
    app.add_option("--bot", o.bot, "Who plays headless levels; in the window it plays until you touch, press a key or a button")
        ->check(CLI::IsMember({"greedy", "random", "idle"}));
    app.add_flag("--json", o.json, "Report headless levels as JSON lines");
    app.add_flag("--trace", o.trace,
                 "With --levels: a line for every game event as it is published, before its level's row");
    app.add_option("--seed", o.seed, "Seed of the random source, to repeat a run exactly")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Checked as text: a conversion would wrap a negative number or saturate a huge one.
                std::uint64_t seed = 0;
                // An unsigned from_chars takes no minus sign, so "-1" is invalid;
                // 18446744073709551616 is reported as out of range, and "12x" stops before the
                // end.
                const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
                return ec == std::errc() && p == text.data() + text.size() && !text.empty()
                           ? std::string()
                           : "expected a whole number from 0 to 18446744073709551615";
            },
            "SEED"));
    app.add_option("--data-dir", o.dataDir, "Directory of saved progress and logs (default: the platform's)");
    app.add_option("--content-dir", o.contentDir,
                   "Directory of the game's content (default: share/swarm/content beside the installed "
                   "program, else the source tree's)");
    app.add_flag("--verbose", o.verbose, "Log everything to stderr, not only warnings and errors");
    app.add_option("--lang", o.language, "Language code such as en or ja (default: from LANG)");
    app.add_option("--remote-config", o.remoteConfig,
                   "JSON file of remote tuning values (default: in the data dir)");
    app.add_option("--consent", o.consent, "Answer to the consent dialog when there is no window")
        ->check(CLI::IsMember({"granted", "refused"}));
    app.add_option("--ads", o.ads,
                   "Rewarded adverts in headless runs: always ready and watched to the end, never ready, "
                   "or closed early without the reward")
        ->check(CLI::IsMember({"always", "never", "early"}));
    app.add_flag("--bot-offers", o.botOffers,
                 "The headless bot buys upgrades it can afford and takes advert offers when adverts are on");
    app.add_option("--pause-at-frame", o.pauseAtFrame,
                   "Headless: the game goes to the background after frame N and comes back before the next, "
                   "as if the window lost its focus")
        ->check(CLI::PositiveNumber);
    app.add_flag("--fast-ads", o.fastAds,
                 "Rewarded adverts last a second and load at once (for trying offers)");
    app.add_option("--quality", o.quality,
                   "Graphics quality: low, medium, high, or auto (from the driver, then the scene's resolution "
                   "follows the frame time); the window remembers it in the settings")
        ->check(CLI::IsMember({"low", "medium", "high", "auto"}))
        ->excludes(headless);
    app.add_flag("--show-fps", o.showFps, "Draw the frame rate in the window's top-left corner")->excludes(headless);

    // Options that say needs(screenshot) are errors without it, while --screenshot works without
    // them.
    CLI::Option* screenshot =
        app.add_option("--screenshot", o.screenshot,
                       "Play offscreen with the bot and write a PNG picture to this file")
            ->check(CLI::Validator(
                [](std::string& text) { return text.empty() ? std::string("expected a file name") : std::string(); },
                "FILE"))
            ->excludes(headless);
    app.add_option("--level", o.level, "Level to take the screenshot of (in a temporary save, never yours)")
        ->check(CLI::Range(1, 100'000))
        ->needs(screenshot);
    CLI::Option* scene =
        app.add_option("--scene", o.scene,
                       "Picture this scene instead of a level: the wardrobe or the skin unlock scene, from a "
                       "temporary save that owns a few skins")
            ->check(CLI::IsMember({"SkinSelect", "SkinUnlock"}))
            ->needs(screenshot);
    // The needs form a chain: --page requires --scene, which in turn requires --screenshot.
    app.add_option("--page", o.page, "With --scene SkinSelect: the page of the skin grid, from 1")
        ->check(CLI::Range(1, 100))
        ->needs(scene);
    app.add_option("--dialog", o.dialog,
                   "Picture this dialog open over the title, from a temporary save (the consent dialog as a "
                   "first start shows it)")
        ->check(CLI::IsMember({"settings", "review", "consent", "pause"}))
        ->needs(screenshot)
        ->excludes(scene);
    // The accepted names come from the catalogue, so a new entry there is accepted here at once.
    // The match is exact, including case.
    std::vector<std::string> skinNames;
    for (const auto& entry : Zumbra::Skin::SkinCatalogue::ENTRIES)
        skinNames.emplace_back(entry.name);
    app.add_option("--skin", o.skin, "The skin the units wear in the screenshot's level, such as Bat")
        ->check(CLI::IsMember(skinNames))
        ->needs(screenshot)
        ->excludes(scene);
    CLI::Option* renderModel =
        app.add_option("--render-model", o.renderModel,
                       "Draw the model at this address (such as Skins/Bat) alone, offscreen, and write a PNG "
                       "with a transparent background to --out")
            ->excludes(headless)
            ->excludes(screenshot);
    app.add_option("--out", o.out, "The PNG file --render-model writes")->needs(renderModel);
    // Together with the line above, this makes the two options require each other. The lookup is
    // by name and throws if --out has not been added yet, so the order matters.
    renderModel->needs("--out");
    app.add_flag("--silhouette", o.silhouette, "With --render-model: every part in one dark colour")
        ->needs(renderModel);
    // Held as text during the parse and converted after it; the validator only judges the text,
    // and its w and h are thrown away.
    std::string size;
    app.add_option("--size", size,
                   "Window size in points, or screenshot size in pixels, as WxH (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& text) {
                int w = 0, h = 0;
                return ParseSize(text, w, h)
                           ? std::string()
                           : "expected WxH with each side from " + std::to_string(MinSide) + " to " +
                                 std::to_string(MaxSide) + " pixels, such as 540x960";
            },
            "WxH"));

    // Follows the same pattern as size: checked by the validator, then parsed again into the four
    // fields after the parse.
    std::string safeArea;
    app.add_option("--safe-area", safeArea,
                   "Insets of the safe area from the left, top, right and bottom edges, pixels, as L,T,R,B "
                   "(to try a notch; default none)")
        ->check(CLI::Validator(
            [](std::string& text) {
                float insets[4];
                return ParseInsets(text, insets) ? std::string()
                                                 : "expected four numbers of pixels from 0 to " +
                                                       std::to_string(MaxSide) + ", such as 0,80,0,40";
            },
            "L,T,R,B"));

    CLI::App* save =
        app.add_subcommand("save", "Look at or change saved progress (for testers and designers)");
    // Exactly one of show, set or reset must follow; save alone is a usage error.
    save->require_subcommand(1);
    save->add_subcommand("show", "Print every saved key that has a file, as one JSON object")->callback([&o] {
        o.saveAction = "show";
    });
    CLI::App* set = save->add_subcommand("set", "Write one key through the game's rules and flush");
    // A name without dashes makes a positional, so KEY comes before VALUE in the order they are
    // added. Required applies only when set is used, and neither text is checked during the parse.
    set->add_option("KEY", o.saveKey, "Key, as in show (Level, Coin, StartUnit, SelectedSkin, ...)")
        ->required();
    set->add_option("VALUE", o.saveValue, "Value: a number, true/false, or a skin name such as SKIN_BAT")
        ->required();
    set->callback([&o] { o.saveAction = "set"; });
    save->add_subcommand("reset", "Delete every saved file")->callback([&o] { o.saveAction = "reset"; });
    // --data-dir and the other program options may also follow the subcommand.
    save->fallthrough();
    // An empty filter returns every subcommand, not just the parsed ones. This must run after all
    // three are added: an unknown option in "save show --data-dir d" passes from show to save, and
    // from there to the program.
    for (CLI::App* sub : save->get_subcommands({}))
        sub->fallthrough();

    // CLI11 takes arguments from the back of the vector, so {"--frames", "10"} has to be handed
    // over as {"10", "--frames"}.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    ParseResult result;
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Help and the version also arrive here as exceptions, with exit code 0. The streams
        // collect the text so that it goes back to the caller instead of being printed.
        std::ostringstream out, err;
        // Help is not an error; anything that did not parse is a usage error.
        result.exitCode = app.exit(e, out, err) == 0 ? 0 : 2;
        result.output = out.str() + err.str();
        return result;
    }
    // Counts tell an explicit value from the default, even when the two are equal.
    o.framesGiven = app.count("--frames") > 0;
    o.botGiven = app.count("--bot") > 0;
    // Empty can only mean that --size was absent, because its validator refuses an empty string.
    o.sizeGiven = !size.empty();
    if (!size.empty()) ParseSize(size, o.width, o.height);
    // Without --safe-area the parse is skipped and the four fields keep their defaults.
    if (float insets[4]; !safeArea.empty() && ParseInsets(safeArea, insets)) {
        o.safeLeft = insets[0];
        o.safeTop = insets[1];
        o.safeRight = insets[2];
        o.safeBottom = insets[3];
    }
    // Copied last, so that the fields derived above are included.
    result.options = o;
    return result;
}

}  // namespace Swarm::App
