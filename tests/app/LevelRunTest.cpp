// Whole levels through the headless level runner, as `swarm --headless --levels N --json` plays them,
// from the loading scene through the title, the level and the result screens: the saves a cleared, a
// failed and a skipped level leave, the report lines, a second run in the same process going on from
// the saves, and a seed that replays the same levels. The outcomes are those of the shipped stages
// with the idle bot (straight down the middle: it clears level 1 and fails level 4) and the greedy
// bot (it clears level 2 opened from the saves).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/LevelRunner.h"
#include "app/SaveCommand.h"
#include "core/RemoteConfigManager.h"
#include "core/SkinCatalogue.h"
#include "core/save/CryptoUtil.h"
#include "core/save/DataSerializerConfig.h"
#include "core/save/SaveFile.h"
#include "skin/SkinConditionManager.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;

namespace {

struct LevelRunTest : ::testing::Test {
    SaveTest::TempDir dir;
    std::ostringstream out;

    std::vector<LevelRecord> Play(const std::string& bot, int levels, std::uint64_t seed = 1,
                                  const std::string& ads = "always", bool offers = false, bool trace = false) {
        out.str("");
        Options o;
        o.trace = trace;
        o.ads = ads;
        o.botOffers = offers;
        o.headless = true;
        o.levels = levels;
        o.bot = bot;
        o.json = true;
        o.dataDir = dir.Path().string();
        o.seed = seed;
        return RunLevels(o, out).records;
    }
    // The saves on disk, read the way `swarm save show` reads them.
    nlohmann::json Saved() const {
        Options o;
        o.dataDir = dir.Path().string();
        o.saveAction = "show";
        std::ostringstream shown, err;
        EXPECT_EQ(RunSaveCommand(o, shown, err), 0) << err.str();
        return nlohmann::json::parse(shown.str());
    }
    void Save(const char* key, const std::string& value) const {
        Options o;
        o.dataDir = dir.Path().string();
        o.saveAction = "set";
        o.saveKey = key;
        o.saveValue = value;
        std::ostringstream shown, err;
        ASSERT_EQ(RunSaveCommand(o, shown, err), 0) << err.str();
    }
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
};

// A report line says what the record says, under exactly these keys in this order.
void ExpectLine(const nlohmann::ordered_json& line, const LevelRecord& r) {
    std::vector<std::string> keys;
    for (const auto& item : line.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"level", "stage", "kind", "result", "goal_units", "blood", "drops",
                                        "coins", "start_unit_level", "earning_level", "skin", "skins_owned", "frames", "seconds"}));
    EXPECT_EQ(line.value("level", 0), r.level);
    EXPECT_EQ(line.value("stage", 0), r.stage);
    EXPECT_EQ(line.value("kind", ""), r.kind);
    EXPECT_EQ(line.value("result", ""), r.cleared ? "clear" : "fail");
    EXPECT_EQ(line.value("goal_units", -1), r.goalUnits);
    EXPECT_EQ(line.value("blood", -1), r.blood);
    EXPECT_EQ(line.value("drops", -1), r.drops);
    EXPECT_EQ(line.value("coins", -1), r.coins);
    EXPECT_EQ(line.value("start_unit_level", -1), r.startUnitLevel);
    EXPECT_EQ(line.value("earning_level", -1), r.earningLevel);
    EXPECT_EQ(line.value("skin", ""), r.skin);
    EXPECT_EQ(line.value("skins_owned", std::vector<std::string>{}), r.skinsOwned);
    EXPECT_EQ(line.value("frames", std::int64_t{-1}), r.frames);
    EXPECT_NEAR(line.value("seconds", -1.0), r.seconds, 0.0005);
}

void ExpectSummary(const nlohmann::ordered_json& line, int levels, int cleared, int coins) {
    EXPECT_EQ(line.value("summary", false), true);
    EXPECT_EQ(line.value("levels", -1), levels);
    EXPECT_EQ(line.value("cleared", -1), cleared);
    EXPECT_EQ(line.value("failed", -1), levels - cleared);
    EXPECT_EQ(line.value("coins", -1), coins);
}

}  // namespace

TEST_F(LevelRunTest, AClearedLevelSavesTheNextLevelAndItsCoinsAndTheNextRunGoesOnFromThere) {
    const std::vector<LevelRecord> first = Play("idle", 1);
    ASSERT_EQ(first.size(), 1u);
    const LevelRecord& one = first[0];
    EXPECT_EQ(one.level, 1);
    EXPECT_EQ(one.stage, 1);
    EXPECT_EQ(one.kind, "normal");
    EXPECT_EQ(one.skin, "Default");
    EXPECT_EQ(one.skinsOwned, (std::vector<std::string>{"Default", "Gold"})) << "a fresh save's skins";
    ASSERT_TRUE(one.cleared);
    EXPECT_GT(one.goalUnits, 0);
    EXPECT_EQ(one.blood, one.goalUnits) << "no upgrades and no finale bonus: one blood a unit";
    EXPECT_EQ(one.coins, one.blood + one.drops) << "the blood and the drops collected";
    // Game time from the load to Result runs at 1/60 s a frame: no phase of the finale slows it.
    EXPECT_NEAR(one.seconds, static_cast<double>(one.frames) / 60, 1e-3);
    std::vector<nlohmann::ordered_json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    ExpectLine(lines[0], one);
    ExpectSummary(lines[1], 1, 1, one.coins);
    nlohmann::json saved = Saved();
    EXPECT_EQ(saved.value("Level", 0), 2);
    EXPECT_EQ(saved.value("Coin", -1), one.coins);

    // The same process again: a new Runtime over the same saves.
    const std::vector<LevelRecord> second = Play("greedy", 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].level, 2);
    EXPECT_EQ(second[0].stage, 2);
    ASSERT_TRUE(second[0].cleared);
    EXPECT_EQ(second[0].coins, one.coins + second[0].blood + second[0].drops);
    lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    ExpectLine(lines[0], second[0]);
    ExpectSummary(lines[1], 1, 1, second[0].coins);
    saved = Saved();
    EXPECT_EQ(saved.value("Level", 0), 3);
    EXPECT_EQ(saved.value("Coin", -1), second[0].coins);
}

TEST_F(LevelRunTest, AFailedLevelKeepsTheSavedLevelAndCoinsAndIsPlayedAgain) {
    Save("Level", "4");
    Save("Coin", "250");
    // No advert ever loads, so the bot cannot skip and presses Retry.
    const std::vector<LevelRecord> records = Play("idle", 2, 1, "never");
    ASSERT_EQ(records.size(), 2u);
    for (const LevelRecord& r : records) {
        EXPECT_EQ(r.level, 4) << "a failed level is played again";
        EXPECT_EQ(r.stage, 4);
        EXPECT_FALSE(r.cleared);
        EXPECT_EQ(r.goalUnits, 0);
        EXPECT_EQ(r.blood, 0);
        EXPECT_EQ(r.coins, 250) << "drops picked up on a failed run are not paid";
        EXPECT_GT(r.frames, 0);
    }
    const std::vector<nlohmann::ordered_json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    ExpectLine(lines[0], records[0]);
    ExpectLine(lines[1], records[1]);
    EXPECT_EQ(lines[0].value("result", ""), "fail");
    ExpectSummary(lines[2], 2, 0, 250);
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved.value("Level", 0), 4);
    EXPECT_EQ(saved.value("Coin", -1), 250);
}

// The game-over screen's skip: with an advert watched to the end the failed level counts as completed
// (the next level is played, no coins are paid); an advert closed early leaves the retry.
TEST_F(LevelRunTest, AFailedLevelIsSkippedForAWatchedAdvertAndRetriedOtherwise) {
    struct Case {
        const char* ads;
        int nextLevel;
    };
    for (const Case c : {Case{"always", 5}, Case{"early", 4}}) {
        SCOPED_TRACE(c.ads);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        Save("Level", "4");
        Save("Coin", "250");
        const std::vector<LevelRecord> records = Play("idle", 2, 1, c.ads);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].level, 4);
        EXPECT_FALSE(records[0].cleared);
        EXPECT_EQ(records[1].level, c.nextLevel);
        EXPECT_EQ(records[0].coins, 250) << "a skip pays nothing";
    }
}

TEST_F(LevelRunTest, TheSameSeedReplaysTheSameLevels) {
    // The random bot steers from the seed, so its levels differ from seed to seed.
    auto playFresh = [this](std::uint64_t seed) {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        return Play("random", 1, seed);
    };
    auto key = [](const LevelRecord& r) {
        return std::make_tuple(r.level, r.stage, r.kind, r.cleared, r.goalUnits, r.blood, r.drops, r.coins,
                               r.frames, r.seconds);
    };
    const std::vector<LevelRecord> a = playFresh(3), b = playFresh(3), c = playFresh(2);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(key(a[0]), key(b[0]));
    EXPECT_NE(key(a[0]), key(c[0])) << "the seed reaches the bot";
}

// Six levels with the bot taking every offer and adverts always watched: it buys upgrades and coin
// skins and takes advert level-ups and the gauge's skin, the report says what the saves then hold, and
// the coins only ever move by what a level pays in and what the upgrades and skins cost. Without
// offers the upgrades stay where they were.
TEST_F(LevelRunTest, WithOffersTakenTheReportMatchesTheSavedCoinsAndUpgrades) {
    const std::vector<LevelRecord> records = Play("greedy", 6, 1, "always", /*offers=*/true);
    ASSERT_EQ(records.size(), 6u);
    const std::vector<nlohmann::ordered_json> lines = Lines();
    ASSERT_EQ(lines.size(), 7u);
    for (std::size_t i = 0; i < records.size(); ++i)
        ExpectLine(lines[i], records[i]);
    const LevelRecord& last = records.back();
    ExpectSummary(lines[6], 6,
                  static_cast<int>(std::count_if(records.begin(), records.end(),
                                                 [](const LevelRecord& r) { return r.cleared; })),
                  last.coins);
    EXPECT_EQ(lines[6].value("start_unit_level", -1), last.startUnitLevel);
    EXPECT_EQ(lines[6].value("earning_level", -1), last.earningLevel);

    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved.value("Coin", -1), last.coins);
    EXPECT_EQ(saved.value("StartUnit", -1), last.startUnitLevel);
    EXPECT_EQ(saved.value("EarningLevel", -1), last.earningLevel);
    EXPECT_EQ(saved.value("Level", 0), last.level + (last.cleared ? 1 : 0));
    std::string worn = "SKIN_" + last.skin;
    std::transform(worn.begin(), worn.end(), worn.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(saved.value("SelectedSkin", ""), worn);
    std::vector<std::string> owned;
    for (int i = 0; i < Zumbra::Skin::SKIN_COUNT; ++i)
        if (const auto skin = static_cast<Zumbra::Skin::ENUM_SKIN>(i);
            (saved.value("HaveSkin", 1) >> i & 1) || skin == Zumbra::Skin::ENUM_SKIN::SKIN_GOLD)
            owned.push_back(Zumbra::Skin::SkinConditionManager::ConvertNameBySkin(skin));
    EXPECT_EQ(owned, last.skinsOwned);
    auto owns = [&](std::string_view name) {
        return std::find(last.skinsOwned.begin(), last.skinsOwned.end(), name) != last.skinsOwned.end();
    };
    EXPECT_TRUE(owns("Glass")) << "the cheapest coin skin was bought";
    EXPECT_TRUE(owns("Bat")) << "the first gauge skin was collected for an advert";
    EXPECT_NE(last.skin, "Default");

    // What the coin skins that a level's title bought cost.
    auto skinsBought = [](const std::vector<std::string>& before, const std::vector<std::string>& after) {
        int spent = 0;
        for (const std::string& name : after)
            if (std::find(before.begin(), before.end(), name) == before.end())
                for (Zumbra::Skin::ENUM_SKIN skin : Zumbra::Skin::SkinCatalogue::BLOOD_SKINS)
                    if (Zumbra::Skin::SkinConditionManager::ConvertNameBySkin(skin) == name)
                        spent += Zumbra::Skin::SkinConditionManager::GetValueConditionBySkin(skin);
        return spent;
    };
    std::vector<std::string> ownedBefore{"Default", "Gold"};

    // Levels of the upgrades only go up, one at a time per purchase; each costs its level times 100
    // coins, or an advert (at most one for each upgrade on each title). The level-clear screen's
    // multiply advert may add up to five times a level's pay after its line, before the next title.
    int startUnit = 1, earning = 1, coins = 0, multiplied = 0;
    for (const LevelRecord& r : records) {
        SCOPED_TRACE(r.level);
        ASSERT_GE(r.startUnitLevel, startUnit);
        ASSERT_GE(r.earningLevel, earning);
        int maxSpent = 0, minSpent = 0;
        for (int level = startUnit; level < r.startUnitLevel; ++level)
            maxSpent += level * 100;
        for (int level = earning; level < r.earningLevel; ++level)
            maxSpent += level * 100;
        // The last level of each upgrade may have come from an advert.
        minSpent = maxSpent - (r.startUnitLevel > startUnit ? (r.startUnitLevel - 1) * 100 : 0) -
                   (r.earningLevel > earning ? (r.earningLevel - 1) * 100 : 0);
        const int paid = r.cleared ? r.blood + r.drops : 0;
        const int skins = skinsBought(ownedBefore, r.skinsOwned);
        ownedBefore = r.skinsOwned;
        EXPECT_LE(r.coins, coins + multiplied - minSpent - skins + paid);
        EXPECT_GE(r.coins, coins - maxSpent - skins + paid);
        EXPECT_GE(r.coins, 0);
        startUnit = r.startUnitLevel, earning = r.earningLevel, coins = r.coins;
        multiplied = paid * (Zumbra::RemoteConfigManager::coin_multiplier_max() - 1);
    }
    EXPECT_GT(last.startUnitLevel, 1) << "upgrades were bought";
    EXPECT_GT(last.earningLevel, 1);

    // The same levels from a fresh save without offers: no upgrade is bought.
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    for (const LevelRecord& r : Play("greedy", 3)) {
        EXPECT_EQ(r.startUnitLevel, 1);
        EXPECT_EQ(r.earningLevel, 1);
    }
}

// A traced run: every event of a level in the order it was published, each with its frame and level,
// the level's Result just before its row; a cleared level goes from Start through the finale.
TEST_F(LevelRunTest, ATracedRunListsEachLevelsEventsInOrderBeforeItsRow) {
    const auto records = Play("idle", 1, 1, "always", false, true);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(records[0].cleared);
    const auto lines = Lines();
    std::vector<std::string> events;
    std::int64_t lastFrame = -1;
    std::size_t row = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].value("trace", false)) {
            row = i;
            break;
        }
        EXPECT_EQ(lines[i].value("level", 0), 1);
        EXPECT_GE(lines[i].value("frame", std::int64_t{-1}), lastFrame) << "frames only go forward";
        lastFrame = lines[i].value("frame", std::int64_t{-1});
        events.push_back(lines[i].value("event", ""));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Goal", "Bite", "BloodSucking", "GameClear", "Result"}));
    ASSERT_LT(row, lines.size());
    ExpectLine(lines[row], records[0]);
}

// Level 5 is a review level: the game's review dialog comes up over its title (the desktop has no
// in-app review), and the bot answers it Yes with offers taken (the player reviewed, the store page
// was opened), No without; either way the level is played.
TEST_F(LevelRunTest, TheBotAnswersTheReviewDialogYesWithOffersAndNoWithout) {
    for (bool offers : {true, false}) {
        SCOPED_TRACE(offers);
        std::filesystem::remove_all(dir.Path() / "serialize_data");
        std::filesystem::remove(dir.Path() / "links.log");
        Save("Level", "5");
        const auto records = Play("greedy", 1, 1, "always", offers);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, 5);
        EXPECT_EQ(Saved()["HasReviewed"], offers);
        EXPECT_EQ(std::filesystem::exists(dir.Path() / "links.log"), offers) << "the store page, opened";
    }
}

namespace {
// Reads the save files whenever a line ends, as a process killed right after printing it would
// leave them: each row with what was on disk at that moment.
class DiskAtEachLine : public std::stringbuf {
public:
    explicit DiskAtEachLine(std::filesystem::path saves) : _saves(std::move(saves)) {}
    std::vector<std::pair<std::string, std::pair<int, int>>> seen;  // line, (Level, Coin) on disk

protected:
    int sync() override { return 0; }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        _line.append(s, static_cast<std::size_t>(n));
        for (std::size_t end; (end = _line.find('\n')) != std::string::npos; _line.erase(0, end + 1))
            seen.emplace_back(_line.substr(0, end), std::pair{Read("Level"), Read("Coin")});
        return n;
    }
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            const char ch = static_cast<char>(c);
            xsputn(&ch, 1);
        }
        return c;
    }

private:
    int Read(std::string_view key) const {
        auto v = Zumbra::SaveFile::Read(_saves / Zumbra::CryptoUtil::Hash(key, Zumbra::HashAlgorithm::SHA256),
                                        Zumbra::DataSerializerConfig{});
        return v ? v.Value().As<std::int32_t>().value_or(-1) : -1;
    }
    std::filesystem::path _saves;
    std::string _line;
};
}  // namespace

TEST_F(LevelRunTest, EachLevelsRowIsPrintedOnlyOnceItsResultIsOnDisk) {
    DiskAtEachLine lines(dir.Path() / "serialize_data");
    std::ostream stream(&lines);
    Options o;
    o.headless = true;
    o.levels = 5;  // the idle bot clears some and fails level 4
    o.bot = "idle";
    o.json = true;
    o.dataDir = dir.Path().string();
    const LevelRun run = RunLevels(o, stream);
    EXPECT_EQ(run.ExitCode(), 0);
    ASSERT_EQ(lines.seen.size(), 6u);
    for (std::size_t i = 0; i < run.records.size(); ++i) {
        const LevelRecord& r = run.records[i];
        EXPECT_EQ(lines.seen[i].second, std::pair(r.level + (r.cleared ? 1 : 0), r.coins)) << lines.seen[i].first;
    }
    EXPECT_EQ(lines.seen.back().first.find("\"saved\""), std::string::npos) << "said only when a save failed";
}

TEST_F(LevelRunTest, ASaveThatCannotBeWrittenEndsWithSavedFalseAndExitStatus3) {
    { std::ofstream(dir.Path() / "serialize_data") << "a file where the save folder goes"; }
    Options o;
    o.headless = true;
    o.levels = 1;
    o.bot = "idle";
    o.json = true;
    o.dataDir = dir.Path().string();
    const LevelRun run = RunLevels(o, out);
    EXPECT_EQ(run.ExitCode(), 3);
    EXPECT_FALSE(run.saveError.empty());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].value("saved", true), false);
    EXPECT_EQ(lines[1].value("save_error", ""), run.saveError);
}
