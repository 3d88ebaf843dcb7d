// The run state and the level rules.
#include <climits>

#include "core/PlayData.h"
#include "core/SaveData.h"
#include "tests/support/GameFixture.h"

using namespace Zumbra;

using PlayDataTest = GameFixture;

// Checks the run state's setters and the rules that turn a level number into area, stage,
// character and background, then the blood reward and the clear condition. PlayData, SaveData and
// the constants are shared static state, so each test sets what it depends on before it reads a
// result.
TEST_F(PlayDataTest, PropertiesClamp) {
    PlayData& p = PlayData::Instance();
    p.SetUnitCount(-5);
    EXPECT_EQ(p.UnitCount(), 0);
    // The rate's floor is 0.1 and not 0, unlike the progress below.
    p.SetBloodSuckingRate(0);
    EXPECT_FLOAT_EQ(p.BloodSuckingRate(), 0.1f);
    p.SetBloodSuckingRate(3);
    EXPECT_FLOAT_EQ(p.BloodSuckingRate(), 1);
    p.SetProgress(1.5f);
    EXPECT_FLOAT_EQ(p.Progress(), 1);
    p.SetProgress(-1);
    EXPECT_FLOAT_EQ(p.Progress(), 0);
    p.SetBloodDropCount(-1);
    EXPECT_EQ(p.BloodDropCount(), 0);
}

TEST_F(PlayDataTest, AreasBonusAndBossLevels) {
    struct Case {
        int level, areaIndex, areaNumber;
        bool bonus, boss;
        int stage, character, background;
    };
    // Worked for level 16: 15 / 5 = area 3 with index 15 % 5 = 0, character 15 % 4 + 1 = 4 and
    // background 3 % 3 + 1 = 1. Within an area index 2 is the bonus level and index 4, the last,
    // the boss.
    const Case cases[] = {
        {1, 0, 0, false, false, 1, 1, 1},   {3, 2, 0, true, false, 3, 3, 1},   {5, 4, 0, false, true, 5, 1, 1},
        {6, 0, 1, false, false, 6, 2, 2},   {8, 2, 1, true, false, 8, 4, 2},   {10, 4, 1, false, true, 10, 2, 2},
        {11, 0, 2, false, false, 11, 3, 3}, {16, 0, 3, false, false, 16, 4, 1}, {30, 4, 5, false, true, 30, 2, 3},
        {31, 0, 6, false, false, 1, 3, 1},
    };
    for (const Case& c : cases) {
        PlayData::Instance().PlayingLevel = c.level;
        EXPECT_EQ(PlayData::GetAraeIndex(c.level), c.areaIndex) << c.level;
        EXPECT_EQ(PlayData::GetAreaNumber(c.level), c.areaNumber) << c.level;
        EXPECT_EQ(PlayData::CheckBonusLevel(c.level), c.bonus) << c.level;
        EXPECT_EQ(PlayData::CheckBossLevel(c.level), c.boss) << c.level;
        EXPECT_EQ(PlayData::Instance().IsBossLevel(), c.boss) << c.level;
        EXPECT_EQ(PlayData::Instance().StageID(), c.stage) << c.level;
        EXPECT_EQ(PlayData::Instance().CharacterID(), c.character) << c.level;
        EXPECT_EQ(PlayData::Instance().BackgroundID(), c.background) << c.level;
    }
}

TEST_F(PlayDataTest, BonusIndexRoundsHalvesToEven) {
    // The index is areaMax / 2 rounded, with halves going to the even number: 5 gives 2.5 and so
    // 2, 7 gives 3.5 and so 4, 9 gives 4.5 and so 4.
    for (auto [areaMax, bonusIndex] : {std::pair{5, 2}, {7, 4}, {8, 4}, {9, 4}, {1, 0}, {2, 1}, {3, 2}}) {
        auto v = Constants();
        v.areaMax = areaMax;
        AppConst::Set(v);
        for (int i = 0; i < areaMax; ++i) EXPECT_EQ(PlayData::CheckBonusLevelByAreaIndex(i), i == bonusIndex) << areaMax;
    }
}

TEST_F(PlayDataTest, BloodIsComputedInSinglePrecisionAndSaturates) {
    PlayData& p = PlayData::Instance();
    SaveData::SetEarningLevel(3);
    p.GoalUnitCount = 57;
    // Earning level 3 pays 1.2 for each unit: 57 * 1.2 = 68.4.
    EXPECT_EQ(p.GetBlood(), 69) << "68.4 raised to the next integer";
    SaveData::SetEarningLevel(1);
    p.GoalUnitCount = 50;
    EXPECT_EQ(p.GetBlood(), 50);
    p.GoalUnitCount = 0;
    EXPECT_EQ(p.GetBlood(), 0);
    SaveData::SetEarningLevel(50);
    p.GoalUnitCount = INT_MAX;
    // The product is beyond int's range, and converting such a float to int is undefined in C++,
    // so the limit has to apply before the conversion.
    EXPECT_EQ(p.GetBlood(), INT_MAX) << "a huge swarm saturates rather than wrapping";
}

TEST_F(PlayDataTest, ClearedNeedsTheClearThresholdTheServiceSent) {
    // The threshold arrives as text and is inclusive: 39 is not enough, 40 is.
    RemoteConfigManager::Load({{"clear_unit_num", "40"}});
    PlayData::Instance().SetUnitCount(39);
    EXPECT_FALSE(PlayData::Instance().IsCleared());
    PlayData::Instance().SetUnitCount(40);
    EXPECT_TRUE(PlayData::Instance().IsCleared());
}
