// CommandLine: what the program was asked to do, parsed with CLI11. A command line that does not
// parse gives its message and exit code 2. Not the runners: main() hands the result to the window,
// the screenshot, the headless runner or the save command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Swarm::App {

struct Options {
    bool headless = false;
    int frames = 600;
    bool framesGiven = false;    // --frames was on the command line (the screenshot has its own default)
    int levels = 0;              // headless: play this many levels (0: just run `frames` frames)
    std::string bot = "greedy";  // who plays headless levels: greedy, random, idle
    bool botGiven = false;       // --bot was on the command line: in the window it plays until the player acts
    bool json = false;           // headless report as JSON lines
    bool trace = false;          // every game event of a headless level run, as it is published
    std::uint64_t seed = 1;
    std::string dataDir;              // empty: the platform default
    std::string contentDir;           // empty: installed beside the program, else the source tree's
    bool verbose = false;             // the log's info lines too, not only warnings and errors
    std::string language;             // empty: from the environment
    std::string remoteConfig;         // empty: remote_config.json in the data directory
    std::string consent = "refused";  // the consent dialog's answer in runs without a window
    // Rewarded adverts in runs without a window: always (ready, watched to the end), never (none
    // ever loads), early (closed before the end: no reward).
    std::string ads = "always";
    bool botOffers = false;  // headless: the bot buys upgrades and takes advert offers
    bool fastAds = false;    // adverts of a second that load at once, for trying the offers quickly
    int pauseAtFrame = 0;    // headless: the game goes to the background after this frame and comes back (0: never)
    // `--quality low|medium|high|auto`: the window's look (then remembered in the settings), or the
    // screenshot's (high when not given). Empty: the window takes the remembered one.
    std::string quality;
    bool showFps = false;  // `--show-fps`: the window draws its frame rate in the top-left corner

    // `swarm --screenshot out.png [--level L] [--frames N] [--size WxH]`: a picture of the game.
    std::string screenshot;  // empty when not asked for
    int level = 0;           // the screenshot's level (0: the first)
    // `--scene SkinSelect|SkinUnlock [--page N]`: a picture of that scene instead of a level, from a
    // temporary save that owns a few skins; the page of the wardrobe's grid counts from 1.
    std::string scene;
    int page = 1;
    // `--dialog settings|review|consent|pause`: a picture of that dialog (or the pause menu) open
    // over the title (the consent dialog as a first start shows it, nobody answering).
    std::string dialog;
    std::string skin;  // `--skin Bat`: the level's units wear this skin (a catalogue name); empty: Default
    // The window's size in points, or the screenshot's in pixels.
    int width = 540, height = 960;
    bool sizeGiven = false;  // --size was on the command line: the window opens at it, not at the remembered size
    // `--safe-area L,T,R,B`: insets of the safe area from the screen's edges, pixels, to try a notch.
    float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;

    // `swarm --render-model Skins/Bat --out bat.png [--size WxH] [--silhouette]`: a model's picture.
    std::string renderModel;  // the model's address; empty when not asked for
    std::string out;          // the PNG to write
    bool silhouette = false;  // every part in one dark colour

    // `swarm save show|set|reset`: look at or change saved progress.
    std::string saveAction;  // empty when not a save command
    std::string saveKey;
    std::string saveValue;
};

struct ParseResult {
    std::optional<Options> options;  // empty when the program should exit
    int exitCode = 0;
    std::string output;  // help or error text, for stdout (exit 0) or stderr
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace Swarm::App
