// The title's two upgrade buttons: prices in single precision rounded half to even, the four looks
// as coins, adverts and the maximum change, buying for coins, and the advert level-up that each
// button grants once per load of the main scene.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "TopUIFixture.h"
#include "core/PlayData.h"
#include "ui/EarningLevelUpButton.h"
#include "ui/LocalizeTextMaster.h"
#include "ui/StartUnitLevelUpButton.h"

namespace {

using Zumbra::PlayData;
using Zumbra::SaveData;
using Zumbra::UI::LevelUpButtonBase;

TEST(LevelUpPriceTest, LevelTimesMultiplierInSinglePrecisionRoundedHalfToEven) {
    struct Case {
        int level;
        float multiplier;
        int price;
    };
    const Case cases[] = {
        {1, 100, 100},
        {2, 100, 200},
        {100, 100, 10000},
        {1, 0.5f, 0},  // halves go to the even neighbour
        {3, 0.5f, 2},
        {5, 0.5f, 2},
        {7, 0.5f, 4},
        {3, 0.8333333730697632f, 2},  // 2.5 in single precision (2.5000001 in double: 3)
        {3, 1.1666666269302368f, 4},  // 3.5 in single precision (3.4999999 in double: 3)
        {16777217, 1, 16777216},      // the level itself is taken in single precision
        {30'000'000, 100, INT_MAX},   // beyond the int range: its limit
        {5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelUpButtonBase::PriceOf(c.level, c.multiplier), c.price)
            << c.level << " x " << c.multiplier;
}

class LevelUpButtonTest : public TopUIFixture {
protected:
    enum class Look { Coin, Advert, CoinCovered, Max, Other };
    static Look LookOf(const LevelUpButtonBase& b) {
        const bool coin = Up(b.purchaseByCoin.Get()), advert = Up(b.purchaseByRV.Get()),
                   cover = Up(b.cover.Get());
        if (coin && !advert && !cover) return Look::Coin;
        if (!coin && advert && !cover) return Look::Advert;
        if (coin && !advert && cover) return Look::CoinCovered;
        if (!coin && !advert && cover) return Look::Max;
        return Look::Other;
    }
    static std::string LevelText(int level) {
        return Zumbra::LocalizeTextMaster::Get("LEVEL_SHORT") + " " + std::to_string(level);
    }
    LevelUpButtonBase* Button(bool startUnits) {
        if (startUnits) return Find<Zumbra::UI::StartUnitLevelUpButton>();
        return Find<Zumbra::UI::EarningLevelUpButton>();
    }
    // Taps the button and lets the watches see the change (past the haptic's half-second throttle).
    void Press(LevelUpButtonBase& b) {
        Tap(*b.button.Get());
        runtime.RunFrames(30);
    }
};

// Both buttons share the rules; each writes its own saved level and asks for its own advert.
TEST_F(LevelUpButtonTest, CoinsBuyTheNextLevelThenTheAdvertGrantsOneLevelPerLoad) {
    struct Case {
        const char* placement;
        int (*saved)();
        void (*save)(int);
        bool startUnits;  // which of the two buttons
        std::string_view key;
    };
    const Case cases[] = {
        {"start_unit_levelup", &SaveData::StartUnitLevel, &SaveData::SetStartUnitLevel, true,
         SaveData::StartUnitLevelKey},
        {"earn_levelup", &SaveData::EarningLevel, &SaveData::SetEarningLevel, false, SaveData::EarningLevelKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        adverts->shown.clear();
        adverts->ready = true;
        SaveData::SetStartUnitLevel(1);
        SaveData::SetEarningLevel(1);
        c.save(2);
        SaveData::SetCoin(250);
        Open(2);
        LevelUpButtonBase* b = Button(c.startUnits);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(LookOf(*b), Look::Coin);
        EXPECT_EQ(b->levelLabel.Get()->GetText(), LevelText(2));
        EXPECT_EQ(b->priceLabel.Get()->GetText(), "200");

        const std::size_t vibrations = Vibrations();
        Press(*b);
        EXPECT_EQ(SaveData::Coin(), 50);
        EXPECT_EQ(PlayData::Instance().DisplayCoin, 50) << "the counter counts down to it";
        EXPECT_EQ(c.saved(), 3);
        EXPECT_EQ(OnDisk<std::int32_t>(c.key), 3) << "a purchase is flushed at once";
        EXPECT_EQ(OnDisk<std::int32_t>(SaveData::CoinKey), 50);
        EXPECT_EQ(Vibrations(), vibrations + 1);
        EXPECT_EQ(b->priceLabel.Get()->GetText(), "300");
        EXPECT_EQ(b->levelLabel.Get()->GetText(), LevelText(3));
        EXPECT_EQ(LookOf(*b), Look::Advert) << "too few coins, an advert ready";
        EXPECT_TRUE(adverts->shown.empty());

        adverts->ready = false;
        runtime.RunFrames(1);
        EXPECT_EQ(LookOf(*b), Look::CoinCovered);
        Press(*b);
        EXPECT_TRUE(adverts->shown.empty()) << "nothing to buy: the click is not passed on";
        adverts->ready = true;
        runtime.RunFrames(1);
        ASSERT_EQ(LookOf(*b), Look::Advert);

        Press(*b);
        ASSERT_EQ(adverts->shown.size(), 1u);
        EXPECT_EQ(adverts->shown[0]->placement, c.placement);
        CloseAdvert(false);
        runtime.RunFrames(1);
        EXPECT_EQ(c.saved(), 3) << "closed early: no level";
        EXPECT_FALSE(b->IsLevelUpByRV());
        EXPECT_EQ(LookOf(*b), Look::Advert);

        Press(*b);
        ASSERT_EQ(adverts->shown.size(), 2u);
        CloseAdvert(true);
        runtime.RunFrames(1);
        EXPECT_EQ(c.saved(), 4);
        EXPECT_EQ(OnDisk<std::int32_t>(c.key), 4) << "so is a granted level";
        EXPECT_EQ(SaveData::Coin(), 50) << "an advert level costs no coins";
        EXPECT_TRUE(b->IsLevelUpByRV());
        EXPECT_EQ(b->levelLabel.Get()->GetText(), LevelText(4));
        EXPECT_EQ(LookOf(*b), Look::CoinCovered) << "one advert level on this load";
        Press(*b);
        EXPECT_EQ(adverts->shown.size(), 2u);

        // Enough coins again: bought with coins, even on this load.
        SaveData::SetCoin(400);
        runtime.RunFrames(1);
        EXPECT_EQ(LookOf(*b), Look::Coin);
        Press(*b);
        EXPECT_EQ(c.saved(), 5);
        EXPECT_EQ(SaveData::Coin(), 0);

        // The next load makes the button anew: the advert level-up is offered again.
        Open(2);
        b = Button(c.startUnits);
        EXPECT_EQ(LookOf(*b), Look::Advert);
        EXPECT_FALSE(b->IsLevelUpByRV());
    }
}

// At the maximum both looks are off under the cover, the labels still show, and nothing is bought
// even with coins to spare.
TEST_F(LevelUpButtonTest, AtTheMaximumLevelTheButtonIsCoveredAndClicksDoNothing) {
    SaveData::SetStartUnitLevel(Zumbra::AppConst::StartUnitLevelMax());
    SaveData::SetEarningLevel(Zumbra::AppConst::EarningLevelMax() - 1);
    SaveData::SetCoin(1'000'000);
    Open(2);
    auto* units = Find<Zumbra::UI::StartUnitLevelUpButton>();
    auto* earning = Find<Zumbra::UI::EarningLevelUpButton>();
    ASSERT_TRUE(units && earning);
    EXPECT_EQ(LookOf(*units), Look::Max);
    EXPECT_EQ(units->levelLabel.Get()->GetText(), LevelText(100));
    EXPECT_EQ(units->priceLabel.Get()->GetText(), "10000");
    Press(*units);
    EXPECT_EQ(SaveData::Coin(), 1'000'000);
    EXPECT_EQ(SaveData::StartUnitLevel(), 100);

    ASSERT_EQ(LookOf(*earning), Look::Coin);
    Press(*earning);
    EXPECT_EQ(SaveData::EarningLevel(), 50);
    EXPECT_EQ(SaveData::Coin(), 1'000'000 - 4900);
    EXPECT_EQ(LookOf(*earning), Look::Max);
    Press(*earning);
    EXPECT_EQ(SaveData::EarningLevel(), 50);
    EXPECT_TRUE(adverts->shown.empty());
}

// The start units follow the upgrade while the title is up, so the swarm shows what was bought.
TEST_F(LevelUpButtonTest, TheSwarmAtTheStartFollowsTheStartUnitUpgrade) {
    SaveData::SetCoin(100);
    Open(2);
    EXPECT_EQ(PlayData::Instance().UnitCount(), 1);
    Press(*Find<Zumbra::UI::StartUnitLevelUpButton>());
    EXPECT_EQ(PlayData::Instance().UnitCount(), 2);
}

}  // namespace
