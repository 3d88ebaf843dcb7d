// Analytics: how the game's reports reach the four services: sinks registered by the settings,
// queued until their service is ready (or dropped, for attribution), typed parameters, and the
// start-up order after the kit reports initialised.
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/assets/Resources.h"
#include "services/AnalyticsManager.h"
#include "services/integration/Facebook.h"
#include "kit/Analytics.h"
#include "kit/ConsentDialog.h"

namespace {

using namespace Vantrel::TovikKitIntegration;
using Vantrel::TovikKit::Analytics;
using Vantrel::TovikKit::Kit;
using Vantrel::TovikKit::KitSettings;
using Zumbra::AnalyticsManager;

// Follows events from the game's logging calls to the four services, and checks them by the lines
// each service writes to the analytics log. StartServices registers the sinks and starts the kit,
// but the services come up only as frames run, so a test decides by where it places RunFrames
// whether an event is early or late. Failures the desktop services should simulate, and changed
// settings, have to be in place before StartServices. The first two tests need no services: they
// parse settings text and look at the values and the number of problems returned.
class AnalyticsTest : public ServicesTest::ServicesFixture {
protected:
    // The start-up of a run: sinks first, then the kit, which initialises `startup` seconds later.
    void StartServices(double startup, std::optional<bool> consent = true) {
        SdkInitializer::Initialize();
        KitSettings settings;
        settings.startupSeconds = startup;
        settings.consentAnswer = consent;
        Kit::Initialize(settings);
    }
};

TEST_F(AnalyticsTest, ShippedSettingsLoadCleanly) {
    for (const char* name : {AnalyticsSettings::ResourcePath, AdjustSettings::ResourcePath}) {
        const auto text = Engine::Resources::LoadText(name);
        // Stops the test on a missing file, because the Parse calls below dereference LoadText's
        // result unchecked.
        ASSERT_TRUE(text) << name;
    }
    AnalyticsSettings analytics;
    // Parse returns how many problems it found, so 0 means nothing in the shipped file was
    // refused.
    EXPECT_EQ(AnalyticsSettings::Parse("a", *Engine::Resources::LoadText(AnalyticsSettings::ResourcePath),
                                       analytics),
              0);
    AdjustSettings adjust;
    EXPECT_EQ(AdjustSettings::Parse("b", *Engine::Resources::LoadText(AdjustSettings::ResourcePath), adjust),
              0);
    EXPECT_FALSE(adjust.AppToken().AndroidValue().empty());
    EXPECT_EQ(adjust.AppToken().Current(), adjust.AppToken().AndroidValue());
    EXPECT_TRUE(Desktop::AttributionSdk::IsValidEventToken(
        AnalyticsManager::AdjustEventTokenTable().at("level_complete")));
}

TEST_F(AnalyticsTest, BadSettingsAreNamedAndKeepDefaults) {
    SaveTest::LogCapture log;
    AnalyticsSettings a;
    // Only the text "yes" is counted as a problem: it is not turned into a boolean, and the real
    // booleans beside it pass.
    EXPECT_EQ(AnalyticsSettings::Parse(
                  "Vantrel.AnalyticsSettings",
                  R"({"adjustRegisterForStandardEvents": "yes", "adjustRegisterForUAEvents": false,
                                           "firebaseRegisterForStandardEvents": false, "firebaseRegisterForUAEvents": true})",
                  a),
              1);
    EXPECT_FALSE(a.AdjustRegisterForStandardEvents()) << "kept the default";
    EXPECT_FALSE(a.AdjustRegisterForUAEvents());
    EXPECT_FALSE(a.FirebaseRegisterForStandardEvents());
    EXPECT_NE(log.Text().find("Vantrel.AnalyticsSettings: field \"adjustRegisterForStandardEvents\""),
              std::string::npos)
        << log.Text();

    struct Case {
        const char* json;
        int problems;
        const char* androidToken;
        const char* levelToken;  // "" when none was taken
    };
    // Problems are counted per bad part. The second case has two: a number as androidValue, and a
    // token in capitals; the third has an appToken that is no object and a token of seven
    // characters. The fourth lacks appToken and gives a list for eventTokens. Text that is not
    // JSON at all counts once, as no field can be read from it.
    const Case cases[] = {
        {R"({"appToken": {"androidValue": "abc"}, "eventTokens": {"level_complete": "abc123"}})", 0, "abc",
         "abc123"},
        {R"({"appToken": {"androidValue": 5}, "eventTokens": {"level_complete": "ABC123"}})", 2, "", ""},
        {R"({"appToken": "abc", "eventTokens": {"level_complete": "abc1234"}})", 2, "", ""},
        {R"({"eventTokens": []})", 2, "", ""},
        {"{", 1, "", ""},
    };
    for (const Case& c : cases) {
        AdjustSettings s;
        EXPECT_EQ(AdjustSettings::Parse("Vantrel.AdjustSettings", c.json, s), c.problems) << c.json;
        EXPECT_EQ(s.AppToken().AndroidValue(), c.androidToken) << c.json;
        auto it = s.EventTokens().find("level_complete");
        EXPECT_EQ(it == s.EventTokens().end() ? "" : it->second, c.levelToken) << c.json;
    }
}

// The main path of a run: level events before the services are up, then after.
TEST_F(AnalyticsTest, EarlyEventsWaitInOrderExceptAttributionWhichDropsThem) {
    StartServices(0.5);
    AnalyticsManager::LogLevelStarted(3);
    AnalyticsManager::LogLevelComplete(3);
    EXPECT_EQ(FirebaseAnalytics::QueuedCount(), 2u);
    EXPECT_EQ(GameAnalytics::QueuedCount(), 2u);
    // Empty for attribution too, whose early event was dropped, not queued; the other two hold
    // theirs in the queues counted above.
    EXPECT_TRUE(AnalyticsLines().empty());

    rt().RunFrames(30);  // the kit reports initialised after 0.5 s
    ASSERT_TRUE(Kit::IsInitialized());
    rt().RunFrames(2);  // the asynchronous checks answer on later frames
    const std::string token = AnalyticsManager::AdjustEventTokenTable().at("level_complete");

    AnalyticsManager::LogLevelComplete(4);
    // The first eight lines are start-up: attribution, then GameAnalytics with its two queued
    // events, then Facebook, and last firebase, whose check answers on a later frame before it
    // sends its queue. The last three are the level 4 event, sent straight away by the three
    // services that take it.
    EXPECT_EQ(AnalyticsSummary(), (std::vector<std::string>{
                                      "adjust:start", "gameanalytics:initialize", "gameanalytics:progression",
                                      "gameanalytics:progression", "facebook:init", "facebook:activate_app",
                                      "firebase:level_started", "firebase:level_complete",
                                      "firebase:level_complete", "gameanalytics:progression",
                                      "adjust:" + token,  // after the kit's event
                                  }));
    const auto firebase = AnalyticsLines("firebase");
    EXPECT_EQ(firebase[0]["params"], (nlohmann::json{{"level", "3"}}));
    EXPECT_EQ(firebase[2]["params"], (nlohmann::json{{"level", "4"}}));
    const auto adjust = AnalyticsLines("adjust");
    ASSERT_EQ(adjust.size(), 2u) << "the early attribution event is gone for good";
    EXPECT_EQ(adjust[0]["params"]["appToken"], AdjustSettings::Instance().AppToken().AndroidValue());
    EXPECT_EQ(adjust[1]["params"], (nlohmann::json{{"level", "4"}})) << "callback parameters are text";
    const auto ga = AnalyticsLines("gameanalytics");
    // Index 0 is the initialize line, so the events begin at 1, still in the order they were
    // logged.
    EXPECT_EQ(ga[1]["params"], (nlohmann::json{{"status", "Start"}, {"progression01", "3"}}));
    EXPECT_EQ(ga[2]["params"], (nlohmann::json{{"status", "Complete"}, {"progression01", "3"}}));
    EXPECT_EQ(ga[3]["params"], (nlohmann::json{{"status", "Complete"}, {"progression01", "4"}}));
    EXPECT_FALSE(AnalyticsLines("firebase")[1]["params"].contains("score")) << "level events carry no score";

    AnalyticsManager::LogLevelFailed(5);
    EXPECT_EQ(AnalyticsLines("gameanalytics").back()["params"]["status"], "Fail");
    EXPECT_EQ(AnalyticsLines("firebase").back()["event"], "level_failed");

    EXPECT_TRUE(rt().Scenes().SurvivorScene().FindRoot("Adjust"));
    EXPECT_TRUE(rt().Scenes().SurvivorScene().FindRoot("GameAnalytics"));
}

TEST_F(AnalyticsTest, RewardedAdWatchedGoesToEventAnalyticsOnlyWhateverTheSettings) {
    // Set before StartServices, because the sinks are registered from these settings there.
    AnalyticsSettings::Set(AnalyticsSettings(true, true, false, false));
    StartServices(0);
    rt().RunFrames(2);
    // Start-up has written lines of its own; counting over all services makes an extra copy to
    // attribution or GameAnalytics fail the test.
    const std::size_t before = AnalyticsLines().size();
    AnalyticsManager::LogRewardedAdWatched(3);
    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back()["service"], "firebase");
    EXPECT_EQ(lines.back()["event"], "rv_watched_3");
    EXPECT_TRUE(lines.back()["params"].empty());
}

TEST_F(AnalyticsTest, ParametersKeepTheirKindAndOnlyLevelEventsReachGameAnalytics) {
    SaveTest::LogCapture log;
    StartServices(0);
    rt().RunFrames(2);
    // 0.5 and 0.25 have exact binary forms, so the value can be compared with ==, and 1LL << 40
    // does not fit in 32 bits, so a narrowing on the way would change it.
    Analytics::TrackEvent("tutorial_step", {{"ratio", 0.5f},
                                            {"share", 0.25},
                                            {"count", 7},
                                            {"big", 1LL << 40},
                                            {"name", "intro"},
                                            {"done", true},
                                            {"", 1}});
    const auto firebase = AnalyticsLines("firebase");
    ASSERT_EQ(firebase.size(), 1u);
    const nlohmann::json& p = firebase[0]["params"];
    EXPECT_TRUE(p["ratio"].is_number_float());
    EXPECT_EQ(p["ratio"].get<double>(), 0.5);
    EXPECT_TRUE(p["share"].is_number_float());
    EXPECT_TRUE(p["count"].is_number_integer());
    EXPECT_EQ(p["big"].get<std::int64_t>(), 1LL << 40);
    EXPECT_EQ(p["name"], "intro");
    EXPECT_EQ(p["done"], "true") << "anything else is sent as text";
    EXPECT_EQ(p.size(), 6u) << "the empty key is skipped";
    // The logged count is taken before the empty key is left out: 7 given, 6 sent.
    EXPECT_NE(log.Text().find("Log firebase event: tutorial_step : Param Count = 7"), std::string::npos);

    EXPECT_EQ(AnalyticsLines("gameanalytics").size(), 1u) << "only its initialize line";
    Analytics::TrackEvent("level_started");  // a level event without its parameter
    // The missing level is sent as empty text; the event is not dropped.
    EXPECT_EQ(AnalyticsLines("gameanalytics").back()["params"]["progression01"], "");
}

TEST_F(AnalyticsTest, FailedDependencyCheckKeepsQueueingForTheRun) {
    SaveTest::LogCapture log;
    Desktop::EventAnalyticsSdk::SetDependencyCheckResult(
        Desktop::EventAnalyticsSdk::DependencyStatus::UnavailableMissing);
    StartServices(0);
    EXPECT_FALSE(FirebaseAnalytics::Initialized())
        << "the check answers on a later frame, not inside the call";
    rt().RunFrames(3);
    EXPECT_FALSE(FirebaseAnalytics::Initialized());
    EXPECT_NE(log.Text().find("Firebase: Could not resolve all Firebase dependencies: UnavailableMissing"),
              std::string::npos);
    AnalyticsManager::LogLevelStarted(1);
    // A second check would need frames to answer, hence the three after it; the queue still
    // holding its one event shows that nothing was started again.
    FirebaseAnalytics::Initialize();  // no retry
    rt().RunFrames(3);
    EXPECT_EQ(FirebaseAnalytics::QueuedCount(), 1u);
    EXPECT_TRUE(AnalyticsLines("firebase").empty());
    // One initialize line and one for level 1.
    EXPECT_EQ(AnalyticsLines("gameanalytics").size(), 2u) << "the other services are unaffected";
}

TEST_F(AnalyticsTest, RefusedConsentForgetsTheDevice) {
    for (bool granted : {true, false}) {
        NextRun();
        // NextRun keeps the files. Without these two removals the second pass would also read the
        // first pass's lines, and would start with the dialog's earlier file.
        std::filesystem::remove(dir.Path() / Desktop::AnalyticsLog::FileName);
        std::filesystem::remove(dir.Path() / Vantrel::TovikKit::ConsentDialog::FileName);
        StartServices(0.1, granted);
        rt().RunFrames(10);
        AnalyticsManager::LogLevelComplete(2);
        std::vector<std::string> adjust;
        for (const auto& j : AnalyticsLines("adjust"))
            adjust.push_back(j["event"]);
        const std::string token = AnalyticsManager::AdjustEventTokenTable().at("level_complete");
        // The dialog closes as the kit initialises, before the attribution SDK starts.
        const std::vector<std::string> expected = granted
                                                      ? std::vector<std::string>{"start", token}
                                                      : std::vector<std::string>{"gdpr_forget_me", "start"};
        // The whole list is compared, so order counts: the forget request has to come before the
        // start, and after a refusal level_complete leaves no line.
        EXPECT_EQ(adjust, expected) << "granted " << granted;
    }
    // Follows on from the refused pass, whose two lines are still in the log; a grant must add
    // none.
    Vantrel::TovikKit::ConsentDialog::Close(true);  // the player changes their mind: nothing to undo
    EXPECT_EQ(AnalyticsLines("adjust").size(), 2u);
}

TEST_F(AnalyticsTest, FailedSocialStartIsLoggedAndIgnored) {
    SaveTest::LogCapture log;
    Desktop::SocialSdk::SetInitFails(true);
    StartServices(0);
    rt().RunFrames(2);
    EXPECT_NE(log.Text().find("Failed to Initialize the Facebook SDK"), std::string::npos);
    EXPECT_FALSE(Facebook::Initialized());
    // The failure stays with Facebook and must not hold back its neighbours.
    EXPECT_TRUE(Adjust::Initialized());
    EXPECT_TRUE(GameAnalytics::Initialized());
}

}  // namespace
