// The service kit on the desktop: its start-up and initialised notification, the remote variables
// read at that moment into the tuning values, the consent answer kept across runs, and its logger.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/services/ServicesTestSupport.h"
#include "kit/ConsentDialog.h"
#include "kit/Logger.h"
#include "kit/RemoteVariables.h"
#include "kit/RewardedAds.h"

namespace {

using namespace Vantrel::TovikKit;
using Zumbra::RemoteConfigManager;

class KitTest : public ServicesTest::ServicesFixture {
protected:
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before the kit can read it. Writing again replaces the old content.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir.Path() / name) << text; }
};

TEST_F(KitTest, InitialisesAfterItsDelayAndThenDeliversTheRemoteValues) {
    std::vector<int> calls;
    RemoteConfigManager::Initialize();
    // Registered before the kit starts, while the second is registered during the start-up delay;
    // both must run once, in the order they were added.
    Kit::WhenInitialized([&] { calls.push_back(1); });
    KitSettings settings;
    settings.startupSeconds = 0.5;
    Kit::Initialize(settings);
    // The file is read when the kit initialises, not when it starts.
    Write(RemoteVariables::FileName,
          R"({"player_speed": 85.5, "clear_unit_num": "forty", "coin_multiplier_min": 4, "note": "hi",
              "flag": true, "list": [1]})");
    Kit::WhenInitialized([&] { calls.push_back(2); });
    // The 0.5 s delay is 30 frames, so 29 must leave the kit uninitialised and the next one must
    // finish it.
    rt().RunFrames(29);
    EXPECT_FALSE(Kit::IsInitialized());
    EXPECT_FALSE(RemoteConfigManager::IsLoaded()) << "the loading screen is still waiting";
    rt().RunFrames(1);
    ASSERT_TRUE(Kit::IsInitialized());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    Kit::WhenInitialized([&] { calls.push_back(3); });
    EXPECT_EQ(calls.back(), 3) << "at once when already initialised";

    // Values are kept as text whatever their JSON type: 85.5 becomes "85.5" and true becomes
    // "true". The array has no such form here and is left out.
    EXPECT_EQ(RemoteVariables::All(), (RemoteVariables::Map{{"player_speed", "85.5"},
                                                            {"clear_unit_num", "forty"},
                                                            {"coin_multiplier_min", "4"},
                                                            {"note", "hi"},
                                                            {"flag", "true"}}));
    EXPECT_TRUE(RemoteConfigManager::IsLoaded());
    EXPECT_FLOAT_EQ(RemoteConfigManager::player_speed(), 85.5f);
    // "forty" does reach the map above, but it is no number, so only this setting falls back while
    // its neighbours take their remote values.
    EXPECT_EQ(RemoteConfigManager::clear_unit_num(), Zumbra::RemoteConfigData{}.clear_unit_num)
        << "a value that does not parse keeps the default";
    EXPECT_EQ(RemoteConfigManager::coin_multiplier_min(), 4);
    EXPECT_TRUE(RewardedAds::Desktop() &&
                RewardedAds::Desktop()->GetState() != DesktopRewardedAdService::State::Stopped)
        << "the advert service starts loading with the kit";
}

TEST_F(KitTest, ADamagedOrMissingVariablesFileGivesNoVariables) {
    // A cut-off object, valid JSON that is not an object, and the empty string, which stands for
    // no file at all.
    for (const char* text : {"{\"player_speed\": 80", "[1, 2]", ""}) {
        NextRun();
        // The folder outlives NextRun, so without this the last pass would read the "[1, 2]" left
        // by the one before.
        std::filesystem::remove(dir.Path() / RemoteVariables::FileName);
        if (*text) Write(RemoteVariables::FileName, text);
        SaveTest::LogCapture log;
        RemoteConfigManager::Initialize();
        KitSettings settings;
        // With no delay the kit initialises inside Initialize, so the checks need no frames.
        settings.startupSeconds = 0;
        Kit::Initialize(settings);
        EXPECT_TRUE(RemoteVariables::All().empty()) << text;
        EXPECT_TRUE(RemoteConfigManager::IsLoaded()) << "the game goes on with its defaults";
        EXPECT_EQ(RemoteConfigManager::player_speed(), Zumbra::RemoteConfigData{}.player_speed);
        // The complaint is expected only when a file exists; a missing one does not produce it.
        EXPECT_EQ(log.Text().find("is not a JSON object") != std::string::npos, *text != 0) << text;
    }
    // A path given by the program.
    NextRun();
    Write("tuning.json", R"({"player_speed": 90})");
    KitSettings settings;
    settings.startupSeconds = 0;
    // The last pass left no file under the default name, so the 90 can come only from this path.
    settings.remoteConfigPath = dir.Path() / "tuning.json";
    Kit::Initialize(settings);
    EXPECT_EQ(RemoteVariables::Get("player_speed"), "90");
}

TEST_F(KitTest, TheConsentAnswerIsKeptAcrossRuns) {
    int opened = 0, closed = 0;
    // Plays one program start up to the consent question; 6 frames cover the 0.1 s delay.
    // Listeners are added anew each time, and the final count of 3 openings holds only if none
    // survive NextRun.
    auto start = [&](std::optional<bool> preset) {
        NextRun();
        ConsentDialog::AddOpenedListener([&] { ++opened; });
        ConsentDialog::AddClosedListener([&] { ++closed; });
        KitSettings settings;
        settings.startupSeconds = 0.1;
        settings.consentAnswer = preset;
        Kit::Initialize(settings);
        rt().RunFrames(6);
    };
    start(std::nullopt);  // first start, nobody answers: the window would show the dialog
    EXPECT_TRUE(ConsentDialog::IsOpen());
    EXPECT_FALSE(ConsentDialog::IsAnalyticsConsentGranted());
    // A refusal counts as an answer: the next run finds HasAnswer true while consent is still not
    // granted.
    ConsentDialog::Close(false);
    EXPECT_EQ(closed, 1);

    start(true);  // answered before: not asked again, the preset is not used
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ConsentDialog::HasAnswer());
    EXPECT_FALSE(ConsentDialog::IsAnalyticsConsentGranted());

    // Opening by hand works even with an answer stored, and the new answer replaces it for the
    // following run.
    ConsentDialog::Open();  // the privacy button
    ConsentDialog::Close(true);
    start(std::nullopt);
    EXPECT_TRUE(ConsentDialog::IsAnalyticsConsentGranted());

    // Well-formed JSON, but the answer is a string instead of a boolean, so the file counts as
    // damaged and the stored consent is dropped.
    Write(ConsentDialog::FileName, "{\"analyticsConsent\": \"yes\"}");
    SaveTest::LogCapture log;
    start(false);
    EXPECT_NE(log.Text().find("is damaged"), std::string::npos);
    EXPECT_FALSE(ConsentDialog::IsOpen()) << "asked again, answered by the preset";
    EXPECT_FALSE(ConsentDialog::IsAnalyticsConsentGranted());
    // The first start, the privacy button and the start with the damaged file; the second and
    // third starts opened nothing.
    EXPECT_EQ(opened, 3);
}

TEST_F(KitTest, LoggerWritesUpToItsLevel) {
    SaveTest::LogCapture log;
    struct Case {
        LogLevel threshold, line;
        bool written;
    };
    // Each row is the threshold, the line's level and whether it is written. Error ranks as more
    // detailed than Warn here, so a Warn threshold drops it, and a line of level None is not
    // written even at Verbose.
    const Case cases[] = {
        {LogLevel::Default, LogLevel::Event, true},    {LogLevel::Default, LogLevel::Default, true},
        {LogLevel::Default, LogLevel::Verbose, false}, {LogLevel::Verbose, LogLevel::Verbose, true},
        {LogLevel::Warn, LogLevel::Error, false},      {LogLevel::None, LogLevel::Warn, false},
        {LogLevel::Verbose, LogLevel::None, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        Logger::SetLevel(c.threshold);
        // One capture collects the output of all the cases, so each line carries its own number to
        // keep an earlier case from satisfying a later search.
        const std::string line = "line " + std::to_string(n++);
        Logger::Log(c.line, line);
        EXPECT_EQ(log.Text().find("TovikKit: " + line) != std::string::npos, c.written) << line;
    }
}

}  // namespace
