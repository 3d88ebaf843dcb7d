// The skin catalogue, ownership and the gauge's order and steps.
#include <limits>

#include "core/SaveData.h"
#include "core/save/DataSerializer.h"
#include "skin/EnumSkinReactiveProperty.h"
#include "skin/SkinConditionManager.h"
#include "skin/SkinUnlockUtility.h"
#include "tests/support/GameFixture.h"

using namespace Zumbra;
using namespace Zumbra::Skin;
using enum ENUM_SKIN;

namespace {
// GameFixture's constructor runs first and sets the empty save folder and the constants, so
// Initialize here works on a fresh save. A test that calls Restart has to call Initialize again
// itself.
struct SkinRulesTest : GameFixture {
    SkinRulesTest() { SkinUnlockUtility::Initialize(); }
    // Clears levels until the gauge is full; returns how many it took.
    static int LevelsToFill() {
        // A gauge that is already full gives 0. The limit of 100 keeps a gauge that never fills
        // from hanging the test; the count then fails the caller's comparison.
        int levels = 0;
        while (!SkinUnlockUtility::IsSkinGaugeFull() && levels < 100) {
            SkinUnlockUtility::IncreaseSkinGauge();
            ++levels;
        }
        return levels;
    }
};
}  // namespace

TEST_F(SkinRulesTest, FreshSaveFillsTheGaugeForTheBatInThreeLevels) {
    EXPECT_TRUE(SkinConditionManager::HaveSkin(SKIN_DEFAULT));
    EXPECT_TRUE(SkinConditionManager::HaveSkin(SKIN_GOLD));
    EXPECT_FALSE(SkinConditionManager::HaveSkin(SKIN_BAT));
    EXPECT_EQ(SaveData::SelectedSkin(), SKIN_DEFAULT);
    EXPECT_EQ(SaveData::NextUnlockSkin(), SKIN_BAT);
    EXPECT_EQ(LevelsToFill(), 3);
    EXPECT_EQ(SaveData::SkinGauge(), 1.0f) << "three single-precision thirds make exactly one";
    // One call does four things, checked in turn below: it grants the skin, selects it, empties
    // the gauge and moves the target on to the next skin.
    SkinUnlockUtility::Unlock();
    EXPECT_TRUE(SkinConditionManager::HaveSkin(SKIN_BAT));
    EXPECT_EQ(SaveData::SelectedSkin(), SKIN_BAT) << "the new skin is worn at once";
    EXPECT_EQ(SaveData::SkinGauge(), 0.0f);
    EXPECT_EQ(SaveData::NextUnlockSkin(), SKIN_BEE);
}

TEST_F(SkinRulesTest, EachGaugeSkinTakesLongerThanTheLast) {
    std::vector<int> lengths;
    std::vector<ENUM_SKIN> order;
    while (!SkinUnlockUtility::IsAllUnlocked()) {
        // The target is noted before Unlock, which replaces it, so order and lengths pair up index
        // by index.
        order.push_back(SaveData::NextUnlockSkin());
        lengths.push_back(LevelsToFill());
        // Holds for every step size, not just thirds: rounding over five, six or eight additions
        // must not show in the full gauge.
        EXPECT_EQ(SaveData::SkinGauge(), 1.0f);
        SkinUnlockUtility::Unlock();
    }
    // Lengths never fall from one skin to the next but may repeat: the fourth and fifth skins both
    // take 6 levels, the last two both take 8.
    EXPECT_EQ(lengths, (std::vector<int>{3, 4, 5, 6, 6, 8, 8}));
    EXPECT_EQ(order, (std::vector<ENUM_SKIN>{SKIN_BAT, SKIN_BEE, SKIN_SWORDFISH, SKIN_BUTTERFLY, SKIN_MONSTER,
                                             SKIN_FUNNY, SKIN_REAPER}));
    // The cycle is over: reset does nothing, the next skin is none.
    SkinUnlockUtility::Reset();
    // SKIN_DEFAULT doubles as the value for no target, since it is never earned through the gauge.
    EXPECT_EQ(SkinUnlockUtility::GetNextUnlockSkin(SKIN_BAT), SKIN_DEFAULT);
}

TEST_F(SkinRulesTest, AGivenUpSkinComesBackAfterEveryOtherHadItsTurn) {
    // Sets up the state by hand, without filling the gauge: the bat is owned and the bee is the
    // current target.
    SkinConditionManager::SaveSkin(SKIN_BAT);
    SaveData::SetNextUnlockSkin(SKIN_BEE);
    SkinUnlockUtility::Reset();  // give up the bee
    EXPECT_EQ(SaveData::NextUnlockSkin(), SKIN_SWORDFISH);
    std::vector<ENUM_SKIN> targets;
    // From the swordfish, four resets walk to the end of the order at the reaper. The fifth wraps
    // round, passes over the bat because it is owned, and lands on the bee.
    for (int i = 0; i < 5; ++i) {
        SkinUnlockUtility::Reset();
        targets.push_back(SaveData::NextUnlockSkin());
    }
    EXPECT_EQ(targets, (std::vector<ENUM_SKIN>{SKIN_BUTTERFLY, SKIN_MONSTER, SKIN_FUNNY, SKIN_REAPER, SKIN_BEE}));
}

TEST_F(SkinRulesTest, AFullGaugeLeftAtTheEndOfARunIsGivenUp) {
    // Called for its effect only; Unlock is deliberately left out, so the bat is still the target
    // with a full gauge.
    LevelsToFill();
    // Restart drops the cache without writing it, so the full gauge has to reach the disk first.
    SaveData::Flush();
    Restart();
    // This is the step that gives up the full gauge: it finds it in the reloaded save, empties it
    // and moves the target from the bat to the bee, granting nothing.
    SkinUnlockUtility::Initialize();
    EXPECT_EQ(SaveData::SkinGauge(), 0.0f);
    EXPECT_EQ(SaveData::NextUnlockSkin(), SKIN_BEE);
    EXPECT_FALSE(SkinConditionManager::HaveSkin(SKIN_BAT));
}

TEST_F(SkinRulesTest, CatalogueQueries) {
    EXPECT_EQ(SkinConditionManager::ConvertNameBySkin(SKIN_UFO), "Ufo");
    // Numbers outside the catalogue are accepted by these queries: the name is empty, an address
    // is then its bare folder prefix, and the condition value is 0.
    EXPECT_EQ(SkinConditionManager::ConvertNameBySkin(static_cast<ENUM_SKIN>(19)), "");
    EXPECT_EQ(SkinConditionManager::GetIconAddress(static_cast<ENUM_SKIN>(-1)), "IconSkins/");
    EXPECT_EQ(SkinConditionManager::GetSkinAddress(SKIN_BAT), "Skins/Bat");
    EXPECT_EQ(SkinConditionManager::GetGaugeFillAddress(SKIN_BAT), "SkinGauge/Bat_fill");
    EXPECT_EQ(SkinConditionManager::GetValueConditionBySkin(SKIN_FOOTBALL), 6000);
    // A known skin can also have the value 0, so 0 alone does not tell an unknown skin from a
    // known one.
    EXPECT_EQ(SkinConditionManager::GetValueConditionBySkin(SKIN_SYRINGE), 0);
    EXPECT_EQ(SkinConditionManager::GetValueConditionBySkin(static_cast<ENUM_SKIN>(42)), 0);
    EXPECT_TRUE(SkinConditionManager::CheckBottomBiteSkin(SKIN_AIRPLANE));
    EXPECT_FALSE(SkinConditionManager::CheckBottomBiteSkin(SKIN_UFO));
    EXPECT_TRUE(SkinConditionManager::GetListSkinByCondition(static_cast<ENUM_CONDITION>(5)).empty());
    const ListSkin rv = SkinConditionManager::GetListSkinByCondition(ENUM_CONDITION::CONDITION_RV);
    EXPECT_EQ(rv.Condition(), ENUM_CONDITION::CONDITION_RV);
    EXPECT_EQ(rv.size(), 4u);
    // Counts the owned skins of the list, which is none of the four on a fresh save.
    EXPECT_EQ(rv.GetHaving(), 0);
    // Every skin is in exactly one list.
    int listed = 0;
    for (int c = 0; c < CONDITION_COUNT; ++c)
        listed += static_cast<int>(SkinConditionManager::GetListSkinByCondition(static_cast<ENUM_CONDITION>(c)).size());
    // A skin added to the enum but put in no list makes the sum fall short.
    EXPECT_EQ(listed, SKIN_COUNT);
}

TEST_F(SkinRulesTest, ReactivePropertyNotifiesOnChangeOnly) {
    EnumSkinReactiveProperty property(SKIN_BAT);
    std::vector<ENUM_SKIN> heard;
    // Subscribing delivers the current value at once, which is where the first SKIN_BAT in heard
    // comes from; setting the same value again adds nothing.
    auto sub = property.Subscribe([&](const ENUM_SKIN& s) { heard.push_back(s); });
    property.SetValue(SKIN_BAT);
    property.SetValue(SKIN_UFO);
    EXPECT_EQ(heard, (std::vector<ENUM_SKIN>{SKIN_BAT, SKIN_UFO}));
    // Made without a value, so its subscriber hears nothing on subscribing and heard stays at two
    // entries.
    EnumSkinReactiveProperty empty;
    auto none = empty.Subscribe([&](const ENUM_SKIN& s) { heard.push_back(s); });
    EXPECT_EQ(heard.size(), 2u);
}

// Bad values in a save file (written straight through the store, past the write rules, and read
// back after a restart): what they read as, and that the gauge fills again from there.
TEST_F(SkinRulesTest, BadSavedGaugeValuesReadAsUsableOnesAndTheGaugeFillsAgain) {
    constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float Inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float gauge;
        // An int, because some cases store numbers that are no skin at all.
        int next;     // as stored
        int owned;    // extra bits of the ownership set
        float gaugeReads;
        ENUM_SKIN nextReads;
        int levelsToFill;
    };
    // The ownership set has one bit per skin, at the position of the skin's enum number.
    const int bat = 1 << static_cast<int>(SKIN_BAT);
    // An unusable target is replaced by the first gauge skin not yet owned: the bat, or the bee
    // where the bat's bit is set. The bat fills in thirds, so from 0.5 it goes to about 0.83 and
    // is full at the second level; the bee needs 4 levels from empty.
    const Case cases[] = {
        {"NaN gauge", Nan, static_cast<int>(SKIN_BAT), 0, 0.0f, SKIN_BAT, 3},
        {"+inf gauge", Inf, static_cast<int>(SKIN_BAT), 0, 0.0f, SKIN_BAT, 3},
        {"-inf gauge", -Inf, static_cast<int>(SKIN_BAT), 0, 0.0f, SKIN_BAT, 3},
        {"next is Default", 0.5f, static_cast<int>(SKIN_DEFAULT), 0, 0.5f, SKIN_BAT, 2},
        {"next is a coin skin", 0, static_cast<int>(SKIN_GLASS), bat, 0.0f, SKIN_BEE, 4},
        {"next is no skin", 0, 99, bat, 0.0f, SKIN_BEE, 4},
        {"next is negative", 0, -3, 0, 0.0f, SKIN_BAT, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the store so nothing unlocked or filled in the previous case carries over.
        DataSerializer::ClearAllData();
        DataSerializer::SetData(SaveData::SkinGaugeKey, SaveValue(c.gauge), true);
        DataSerializer::SetData(SaveData::NextUnlockSkinKey, SaveValue(static_cast<ENUM_SKIN>(c.next)), true);
        DataSerializer::SetData(SaveData::HaveSkinKey, SaveValue(1 | c.owned), true);
        // Drops the cached values, so the checks below see what was read back from the files.
        Restart();
        SkinUnlockUtility::Initialize();
        EXPECT_EQ(SaveData::SkinGauge(), c.gaugeReads);
        EXPECT_EQ(SaveData::NextUnlockSkin(), c.nextReads);
        EXPECT_EQ(LevelsToFill(), c.levelsToFill);
        // Shows that the repaired target can really be earned, not merely read.
        SkinUnlockUtility::Unlock();
        EXPECT_TRUE(SkinConditionManager::HaveSkin(c.nextReads));
    }
    // Written through the rules, a value that is not a number empties the gauge.
    SaveData::SetSkinGauge(Nan);
    EXPECT_EQ(SaveData::SkinGauge(), 0.0f);
}
