// The command line: good options parse, odd ones give a clear message and a failing exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Program.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;

// Checks how argument lists become options, and what the program makes of them: kit settings, the
// data folder check, the start language and the report of a headless run. A successful parse sets
// the options of the ParseResult; a refusal leaves them unset and gives a message in output and a
// code in exitCode. Asking for help also leaves them unset, but with code 0. ASSERT_TRUE on the
// options ends a test before it would dereference an empty result. Tests that need a data folder
// use a temporary one.
TEST(CommandLineTest, OptionsParse) {
    const ParseResult r =
        ParseCommandLine({"--headless", "--frames", "30", "--seed", "9", "--data-dir", "/tmp/x", "--verbose",
                          "--content-dir", "/tmp/c"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 30);
    EXPECT_EQ(r.options->seed, 9u);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_TRUE(r.options->verbose);
    EXPECT_EQ(r.options->contentDir, "/tmp/c");
    // A second parse without the optional flags pins the defaults and shows that nothing carries
    // over from the first call.
    const ParseResult plain = ParseCommandLine({"--headless"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->verbose) << "warnings and errors only, by default";
    EXPECT_TRUE(plain.options->contentDir.empty());
}

// --consent answers the dialog in runs without a window; in the window the player does.
TEST(CommandLineTest, ConsentIsAnsweredOnlyWithoutAWindow) {
    const ParseResult granted = ParseCommandLine({"--headless", "--consent", "granted"});
    ASSERT_TRUE(granted.options);
    // The answer has three states: granted, refused and no answer at all. Comparing with a full
    // optional keeps a refusal (false) apart from an unset value.
    EXPECT_EQ(KitSettingsFor(*granted.options).consentAnswer, std::optional<bool>(true));
    EXPECT_EQ(KitSettingsFor(*ParseCommandLine({"--headless"}).options).consentAnswer, std::optional<bool>(false))
        << "refused by default";
    // The same options that gave true above now give no answer, so the flag for a player at the
    // window outweighs --consent granted.
    EXPECT_FALSE(KitSettingsFor(*granted.options, /*playerAnswersConsent=*/true).consentAnswer.has_value());
}

// The advert answers of a run without a window, and the bot's offers; the old names are refused.
TEST(CommandLineTest, AdvertAnswersAndTheBotsOffers) {
    using Viewer = Vantrel::TovikKit::DesktopRewardedAdService::Viewer;
    // Kept for the whole test: its settings are also the slow side of the advert timing comparison
    // at the end.
    const ParseResult plain = ParseCommandLine({"--headless", "--levels", "2"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->botOffers);
    EXPECT_EQ(KitSettingsFor(*plain.options).ads.viewer, Viewer::WatchToEnd) << "always, by default";
    struct Case {
        const char* ads;
        Viewer viewer;
    };
    // Each word accepted by --ads is paired with the viewer it must select. --bot-offers rides
    // along to show that the two options combine.
    for (const Case c : {Case{"always", Viewer::WatchToEnd}, Case{"never", Viewer::NeverReady},
                         Case{"early", Viewer::CloseEarly}}) {
        const ParseResult r = ParseCommandLine({"--headless", "--ads", c.ads, "--bot-offers"});
        ASSERT_TRUE(r.options) << c.ads << ": " << r.output;
        EXPECT_TRUE(r.options->botOffers);
        EXPECT_EQ(KitSettingsFor(*r.options).ads.viewer, c.viewer) << c.ads;
    }
    // These words must fail as usage errors, and the message has to name --ads so that the user
    // knows which option to correct.
    for (const char* old : {"watch", "close", "fail", "none"}) {
        const ParseResult r = ParseCommandLine({"--headless", "--ads", old});
        EXPECT_FALSE(r.options) << old;
        EXPECT_EQ(r.exitCode, 2) << old;
        EXPECT_NE(r.output.find("--ads"), std::string::npos) << r.output;
    }
    // Adverts of a few seconds, or of one with --fast-ads, in the window as headless.
    const ParseResult fast = ParseCommandLine({"--fast-ads"});
    ASSERT_TRUE(fast.options) << fast.output;
    // The adverts' settings are copied out, because each KitSettingsFor result is a temporary that
    // ends with this statement.
    const auto slow = KitSettingsFor(*plain.options).ads, quick = KitSettingsFor(*fast.options).ads;
    EXPECT_GE(slow.advertSeconds, 3);
    EXPECT_LE(quick.advertSeconds, 1);
    // Loading times are compared with each other rather than with fixed numbers, so the defaults
    // can be tuned as long as --fast-ads stays quicker.
    EXPECT_LT(quick.loadSeconds, slow.loadSeconds);
}

// The save words are positional, unlike the other options, so the test places --data-dir once
// after them and once before them. The value stays text here: "3" is compared as a string.
TEST(CommandLineTest, SaveSubcommands) {
    const ParseResult set = ParseCommandLine({"save", "set", "Level", "3", "--data-dir", "/tmp/d"});
    ASSERT_TRUE(set.options) << set.output;
    EXPECT_EQ(set.options->saveAction, "set");
    EXPECT_EQ(set.options->saveKey, "Level");
    EXPECT_EQ(set.options->saveValue, "3");
    EXPECT_EQ(set.options->dataDir, "/tmp/d");
    const ParseResult show = ParseCommandLine({"--data-dir", "/tmp/e", "save", "show"});
    ASSERT_TRUE(show.options) << show.output;
    EXPECT_EQ(show.options->saveAction, "show");
    EXPECT_EQ(show.options->dataDir, "/tmp/e");
    // Refused in turn: no action, a set without its value, and an action that does not exist.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"save"}, {"save", "set", "Level"}, {"save", "wipe"}})
        EXPECT_FALSE(ParseCommandLine(args).options) << args.back();
}

// Covers malformed numbers, unknown words, missing or empty values, and options that clash.
// Quality names are case-sensitive, so "Low" fails although "low" is a valid name; "low" is then
// refused because it comes with --headless.
TEST(CommandLineTest, OddCommandLinesAreRefusedClearly) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--frames", "many"},
             {"--frames", "-3"},
             {"--bogus"},
             {"--seed"},
             {"extra-word"},
             {"--seed", "-1"},                    // would wrap
             {"--seed", "18446744073709551616"},  // would saturate
             {"--seed", "12abc"},
             {"--seed", ""},
             {"--screenshot", ""},
             {"--quality", "ultra"},
             {"--quality", "Low"},
             {"--quality", "low", "--headless"}}) {
        const ParseResult r = ParseCommandLine(args);
        // The first word labels a failure here, since the last one is an empty string in some
        // cases.
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_NE(r.exitCode, 0) << args[0];
        EXPECT_FALSE(r.output.empty()) << args[0];
    }
    // Help has no options to run with, like a refusal, but it is a success: the exit code
    // separates the two.
    const ParseResult help = ParseCommandLine({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

// The largest 64-bit unsigned value, 2^64 - 1, must come through unchanged. One more is refused in
// the test above, so the two together fix the exact upper limit.
TEST(CommandLineTest, TheWidestSeedParses) {
    const ParseResult r = ParseCommandLine({"--headless", "--seed", "18446744073709551615"});
    ASSERT_TRUE(r.options) << r.output;
    EXPECT_EQ(r.options->seed, 18446744073709551615ULL);
}

TEST(CommandLineTest, ADataDirThatCannotHoldSavesIsRefusedWithTheReason) {
    SaveTest::TempDir dir;
    const auto file = dir.Path() / "a-file";
    { std::ofstream(file) << "x"; }
    // Two ways to fail: the path itself is a file, or one of its parents is, so that no folder can
    // be made below it.
    for (const auto& bad : {file, file / "below"}) {
        const std::string problem = DataDirProblem(bad.string());
        EXPECT_NE(problem.find(bad.string()), std::string::npos) << problem;
        // The first letter is left out so that both "Not a directory" and "not a directory" match.
        EXPECT_NE(problem.find("ot a directory"), std::string::npos) << problem;
    }
    // Neither "new" nor "data" exists yet, so the check has to create the parent as well. The
    // emptiness test further down also catches a probe file left behind.
    const auto fresh = dir.Path() / "new" / "data";
    EXPECT_EQ(DataDirProblem(fresh.string()), "");
    EXPECT_TRUE(std::filesystem::is_directory(fresh)) << "made, and left empty";
    EXPECT_TRUE(std::filesystem::is_empty(fresh));
    EXPECT_EQ(DataDirProblem(""), "") << "the platform's folder is not checked";
}

// A locale is reduced to a language the game has: ja_JP gives ja, and zh_TW gives zh-Hant, where
// the region decides the script. If nothing fits, the result is en with a warning.
TEST(CommandLineTest, AnUnknownLanguageIsWarnedAboutAndEnglishUsed) {
    struct Case {
        const char* lang;
        const char* used;
        bool warned;
    };
    for (const Case& c : {Case{"xx", "en", true}, Case{"pt_BR.UTF-8", "en", true}, Case{"ja_JP", "ja", false},
                          Case{"zh_TW", "zh-Hant", false}}) {
        // Made anew for each case and before the Program, so it catches what start-up logs and
        // holds no lines from the previous case.
        SaveTest::LogCapture log;
        Options o;
        o.language = c.lang;
        o.dataDir = ::testing::TempDir();
        Program program(o, Program::Start::Saves);
        EXPECT_EQ(program.App().SystemLanguage(), c.used) << c.lang;
        // Any captured line counts as a warning, so the supported languages also require a
        // start-up that logs nothing here.
        EXPECT_EQ(!log.Lines().empty(), c.warned) << c.lang;
    }
}

TEST(CommandLineTest, HeadlessRunReportsFramesAndGameSeconds) {
    Options o;
    o.headless = true;
    o.frames = 90;
    o.dataDir = ::testing::TempDir();
    std::ostringstream out;
    const HeadlessReport report = RunHeadless(o, out);
    EXPECT_EQ(report.frames, 90);
    EXPECT_NEAR(report.seconds, 1.5, 1e-6);
    // The whole text is compared, including three decimals and the newline, so any extra output to
    // this stream fails the test.
    EXPECT_EQ(out.str(), "frames 90 seconds 1.500\n");
}

// First the accepted combinations with the fields they fill, then the refused ones. Many options
// are valid only beside another, so several appear in both halves: --level, --skin and --scene
// pass with --screenshot and fail alone.
TEST(CommandLineTest, ScreenshotAndWindowOptions) {
    const ParseResult shot =
        ParseCommandLine({"--screenshot", "out.png", "--level", "5", "--frames", "90", "--size", "320x480"});
    ASSERT_TRUE(shot.options) << shot.output;
    EXPECT_EQ(shot.options->screenshot, "out.png");
    EXPECT_EQ(shot.options->level, 5);
    // Records that --frames was written out, which the value by itself cannot tell; the parse
    // without arguments below expects false.
    EXPECT_TRUE(shot.options->framesGiven);
    EXPECT_EQ(shot.options->frames, 90);
    EXPECT_EQ(shot.options->width, 320);
    EXPECT_EQ(shot.options->height, 480);
    // An empty command line is valid and must yield usable defaults, here a portrait window of 540
    // by 960.
    const ParseResult plain = ParseCommandLine({});
    ASSERT_TRUE(plain.options);
    EXPECT_TRUE(plain.options->screenshot.empty()) << "no options: the window";
    EXPECT_FALSE(plain.options->framesGiven);
    EXPECT_EQ(plain.options->width, 540);
    EXPECT_EQ(plain.options->height, 960);
    EXPECT_EQ(plain.options->safeTop, 0) << "no notch unless asked";
    EXPECT_TRUE(plain.options->quality.empty()) << "the window takes the remembered quality";
    const ParseResult quality = ParseCommandLine({"--quality", "medium", "--show-fps"});
    ASSERT_TRUE(quality.options) << quality.output;
    EXPECT_EQ(quality.options->quality, "medium");
    EXPECT_TRUE(quality.options->showFps);
    // The four insets are read in the order left, top, right, bottom. They differ from one another
    // so that a swapped pair would show, and 80.5 is exact in binary, which makes plain equality
    // suitable.
    const ParseResult notch = ParseCommandLine({"--safe-area", "0,80.5,10,40"});
    ASSERT_TRUE(notch.options) << notch.output;
    EXPECT_EQ(notch.options->safeLeft, 0);
    EXPECT_EQ(notch.options->safeTop, 80.5f);
    EXPECT_EQ(notch.options->safeRight, 10);
    EXPECT_EQ(notch.options->safeBottom, 40);
    // Rendering a model needs both --render-model and --out; the refused list below has each of
    // them alone. --size applies here as it does to screenshots.
    const ParseResult model =
        ParseCommandLine({"--render-model", "Skins/Bat", "--out", "bat.png", "--silhouette", "--size", "256x256"});
    ASSERT_TRUE(model.options) << model.output;
    EXPECT_EQ(model.options->renderModel, "Skins/Bat");
    EXPECT_EQ(model.options->out, "bat.png");
    EXPECT_TRUE(model.options->silhouette);
    EXPECT_EQ(model.options->width, 256);
    // --page goes with the SkinSelect scene: below, page 0 is refused, and so is a page without a
    // scene.
    const ParseResult wardrobe = ParseCommandLine({"--screenshot", "w.png", "--scene", "SkinSelect", "--page", "2"});
    ASSERT_TRUE(wardrobe.options) << wardrobe.output;
    EXPECT_EQ(wardrobe.options->scene, "SkinSelect");
    EXPECT_EQ(wardrobe.options->page, 2);
    const ParseResult consent = ParseCommandLine({"--screenshot", "c.png", "--dialog", "consent"});
    ASSERT_TRUE(consent.options) << consent.output;
    EXPECT_EQ(consent.options->dialog, "consent");
    const ParseResult worn = ParseCommandLine({"--screenshot", "b.png", "--skin", "Bat"});
    ASSERT_TRUE(worn.options) << worn.output;
    EXPECT_EQ(worn.options->skin, "Bat");
    const ParseResult dialog = ParseCommandLine({"--screenshot", "d.png", "--dialog", "review"});
    ASSERT_TRUE(dialog.options) << dialog.output;
    EXPECT_EQ(dialog.options->dialog, "review");

    // Every usage error exits 2 with a message.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--screenshot"},
                                                                  {"--level", "3"},
                                                                  {"--screenshot", "a.png", "--level", "0"},
                                                                  {"--screenshot", "a.png", "--size", "540"},
                                                                  {"--size", "10x10"},
                                                                  {"--size", "540x-960"},
                                                                  {"--size", "9000x100"},
                                                                  {"--size", "wide"},
                                                                  {"--safe-area", "0,80,0"},
                                                                  {"--safe-area", "0,80,0,40,1"},
                                                                  {"--safe-area", "0,-80,0,40"},
                                                                  {"--safe-area", "0,nan,0,40"},
                                                                  {"--safe-area", "0;80;0;40"},
                                                                  {"--screenshot", "a.png", "--headless"},
                                                                  {"--render-model", "Skins/Bat"},
                                                                  {"--out", "a.png"},
                                                                  {"--silhouette"},
                                                                  {"--render-model", "Skins/Bat", "--out", "a.png",
                                                                   "--screenshot", "b.png"},
                                                                  {"--screenshot", "a.png", "--scene", "Main"},
                                                                  {"--scene", "SkinSelect"},
                                                                  {"--screenshot", "a.png", "--scene", "SkinSelect",
                                                                   "--page", "0"},
                                                                  {"--screenshot", "a.png", "--page", "2"},
                                                                  {"--screenshot", "a.png", "--skin", "Batman"},
                                                                  {"--skin", "Bat"},
                                                                  {"--dialog", "settings"},
                                                                  {"--screenshot", "a.png", "--dialog", "shop"},
                                                                  {"--screenshot", "a.png", "--dialog", "settings",
                                                                   "--scene", "SkinSelect"},
                                                                  {"--dialog", "consent"},
                                                                  {"--bogus"}}) {
        // The list mixes missing values, sizes and insets that are malformed or out of range,
        // unknown names, options lacking their partner, and pairs that exclude each other.
        // "Batman" shows that a skin must match by its whole name, not by its beginning.
        const ParseResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args.back();
        // Stricter than the earlier test of odd command lines, which accepts any code except 0.
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_FALSE(r.output.empty()) << args.back();
    }
}
