// The daily reminders: which are scheduled for a first start some days ago, and for a damaged or
// future one; what notifications.json holds across a pause, a resume and a quit; and the reminders
// that came due while the game was closed, shown once on the title and dropped from the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "TopUIFixture.h"
#include "core/SaveData.h"
#include "services/LocalNotificationManager.h"
#include "services/desktop/LocalNotification.h"
#include "tests/support/CaseNames.h"
#include "ui/NotificationManager.h"
#include "ui/ReminderToast.h"

using Zumbra::NotificationManager;
using Zumbra::SaveData;

namespace {

constexpr std::int64_t Day = NotificationManager::TicksPerDay;
constexpr int DaySeconds = 86400;
constexpr std::int64_t Now = 639'000'000'000'000'000LL;  // some moment in 2025, in ticks

struct DelayCase {
    const char* name;
    std::int64_t firstLaunch;
    std::vector<int> delays;
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class ReminderDelays : public ::testing::TestWithParam<DelayCase> {};

TEST_P(ReminderDelays, OnePerDayStillAheadAndNeverMoreThanAWeek) {
    EXPECT_EQ(NotificationManager::ReminderDelays(GetParam().firstLaunch, Now), GetParam().delays);
}

const int Half = DaySeconds / 2;
const std::vector<int> AWeekFromNow{DaySeconds, 2 * DaySeconds, 3 * DaySeconds, 4 * DaySeconds,
                                    5 * DaySeconds, 6 * DaySeconds, 7 * DaySeconds};

INSTANTIATE_TEST_SUITE_P(
    FirstLaunch, ReminderDelays,
    ::testing::Values(
        DelayCase{"ThreeAndAHalfDaysAgo", Now - 7 * Day / 2,
                  {Half, DaySeconds + Half, 2 * DaySeconds + Half, 3 * DaySeconds + Half}},
        DelayCase{"EightDaysAgo", Now - 8 * Day, {}},
        DelayCase{"ExactlyAWeekAgoIsDueNow", Now - 7 * Day, {0}},
        DelayCase{"Now", Now, AWeekFromNow},
        // Damaged or later than now: counted from now, so nothing lies beyond a week.
        DelayCase{"TomorrowCountsAsNow", Now + Day, AWeekFromNow},
        DelayCase{"LargestTicksDoNotOverflow", std::numeric_limits<std::int64_t>::max(), AWeekFromNow},
        DelayCase{"NegativeCountsAsNow", -5, AWeekFromNow},
        DelayCase{"SmallestTicks", std::numeric_limits<std::int64_t>::min(), AWeekFromNow}),
    TestCases::ByName);

class RemindersTest : public TopUIFixture {
protected:
    RemindersTest() {
        Zumbra::SaveData::Initialize();
        NotificationManager::Initialize();
    }
    std::filesystem::path File() const { return dataDir.Path() / Desktop::LocalNotification::FileName; }
    nlohmann::json Scheduled() const {
        std::ifstream in(File());
        return nlohmann::json::parse(in)["notifications"];
    }
    void WriteFile(const nlohmann::json& list) const {
        std::ofstream(File()) << nlohmann::json{{"notifications", list}}.dump();
    }
    // The next start of the game over the same data directory, as far as the reminders go.
    void NextStart() {
        LocalNotificationManager::SetService(std::make_unique<Desktop::LocalNotification>());
        NotificationManager::Initialize();
    }
    static nlohmann::json Entry(const std::string& title, std::int64_t fromNowSeconds) {
        return {{"title", title},
                {"text", "text of " + title},
                {"fire_time", Desktop::LocalNotification::FormatUtc(Desktop::LocalNotification::NowUnixSeconds() +
                                                                    fromNowSeconds)}};
    }
};

TEST_F(RemindersTest, APauseWritesTheWeeksRemindersAndComingBackWithinAMinuteLeavesNone) {
    SaveData::SetFirstLaunch(SaveData::UtcNowTicks() - 7 * Day / 2);
    runtime.App().NotifyPause(true);
    const nlohmann::json list = Scheduled();
    ASSERT_EQ(list.size(), 4u);
    const std::int64_t now = Desktop::LocalNotification::NowUnixSeconds();
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]["title"], Zumbra::LocalizeTextMaster::Get("NOTIFICATION_TITLE"));
        EXPECT_EQ(list[i]["text"], Zumbra::LocalizeTextMaster::Get("NOTIFICATION_MESSEGE"));
        const auto fire = Desktop::LocalNotification::ParseUtc(list[i]["fire_time"].get<std::string>());
        ASSERT_TRUE(fire) << list[i]["fire_time"];
        // Days 4 to 7 after the first start: half a day from now, then one a day.
        EXPECT_NEAR(static_cast<double>(*fire - now), Half + static_cast<double>(i) * DaySeconds, 2.0);
    }
    runtime.RunFrames(30);
    runtime.App().NotifyPause(false);
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(RemindersTest, QuittingCountsAsGoingToTheBackground) {
    runtime.App().NotifyQuit();  // a fresh save: the first start is now
    EXPECT_EQ(Scheduled().size(), 7u);
}

TEST_F(RemindersTest, TheTimeFormatRoundTripsAndRefusesAnythingElse) {
    EXPECT_EQ(Desktop::LocalNotification::FormatUtc(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(Desktop::LocalNotification::FormatUtc(951782400 + 3723), "2000-02-29T01:02:03Z");
    EXPECT_EQ(Desktop::LocalNotification::ParseUtc("2000-02-29T01:02:03Z"), 951782400 + 3723);
    for (const char* bad : {"", "2000-02-29 01:02:03Z", "2000-02-29T01:02:03", "2000-13-01T00:00:00Z",
                            "2000-02-29T24:00:00Z", "20x0-02-29T01:02:03Z"})
        EXPECT_FALSE(Desktop::LocalNotification::ParseUtc(bad)) << bad;
}

TEST_F(RemindersTest, DueRemindersShowOnceOnTheTitleAndLeaveTheFile) {
    WriteFile({Entry("yesterday", -DaySeconds), Entry("an hour ago", -3600), Entry("tomorrow", DaySeconds)});
    NextStart();
    EXPECT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0]["title"], "tomorrow");

    Open(3);
    auto* toast = Find<Zumbra::UI::ReminderToast>();
    ASSERT_TRUE(Up(toast));
    const std::string shown = toast->label.Get()->GetText();
    EXPECT_NE(shown.find("an hour ago"), std::string::npos) << shown;  // the newest
    EXPECT_NE(shown.find("(2)"), std::string::npos) << shown;
    runtime.RunFrames(static_cast<int>(Zumbra::UI::ReminderToast::ShowSeconds * 60) + 2);
    EXPECT_FALSE(Up(toast));

    // The next level's title has nothing more to show.
    Open(3);
    EXPECT_FALSE(Up(Find<Zumbra::UI::ReminderToast>()));
}

TEST_F(RemindersTest, ADamagedFileIsLeftAsItIsAndADamagedEntryIsKept) {
    std::ofstream(File()) << "{\"notifications\": [";
    NextStart();
    EXPECT_TRUE(NotificationManager::TakeDueReminders().empty());
    std::ifstream in(File());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"notifications\": [");

    WriteFile({{{"title", "no time"}}, Entry("due", -60)});
    NextStart();
    EXPECT_EQ(NotificationManager::TakeDueReminders().size(), 1u);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0]["title"], "no time");
}

}  // namespace
