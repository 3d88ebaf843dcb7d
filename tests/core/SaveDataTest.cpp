// Saved progress: defaults, write rules, flushing on pause and quit, and surviving a restart.
#include <climits>
#include <cstdint>
#include <filesystem>

#include "core/SaveData.h"
#include "core/save/CryptoUtil.h"
#include "tests/support/GameFixture.h"

using namespace Zumbra;
using Skin::ENUM_SKIN;

using SaveDataTest = GameFixture;

TEST_F(SaveDataTest, FreshInstallationDefaults) {
    SaveData::Initialize();
    EXPECT_EQ(SaveData::Level(), 1);
    EXPECT_EQ(SaveData::Coin(), 0);
    EXPECT_EQ(SaveData::StartUnitLevel(), 1);
    EXPECT_EQ(SaveData::EarningLevel(), 1);
    EXPECT_EQ(SaveData::HaveSkin(), (1 << 0) | (1 << 18));
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_DEFAULT);
    EXPECT_TRUE(SaveData::HapticEnabled());
    EXPECT_FALSE(SaveData::HasReviewed());
    EXPECT_EQ(SaveData::SkinGauge(), 0.0f);
    EXPECT_EQ(SaveData::NextUnlockSkin(), ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(SaveData::RewardedAdDisplayedCount(), 0);
    const std::int64_t first = SaveData::FirstLaunch();
    EXPECT_GT(first, 638'000'000'000'000'000LL) << "ticks of a date after 2022";

    const auto dir = dataDir.Path() / "serialize_data";
    EXPECT_FALSE(std::filesystem::exists(dir / CryptoUtil::Hash("Level", HashAlgorithm::SHA256)));
    runtime.App().NotifyPause(true);
    EXPECT_TRUE(std::filesystem::exists(dir / CryptoUtil::Hash("Level", HashAlgorithm::SHA256)))
        << "every key read so far reaches disk at the first pause";
    EXPECT_TRUE(std::filesystem::exists(dir / CryptoUtil::Hash("NextUnlockSkin", HashAlgorithm::SHA256)));

    // A second start keeps the first launch.
    Restart();
    SaveData::Initialize();
    EXPECT_EQ(SaveData::FirstLaunch(), first);
}

TEST_F(SaveDataTest, WriteRules) {
    SaveData::SetLevel(0);
    EXPECT_EQ(SaveData::Level(), 1);
    SaveData::SetStartUnitLevel(Constants().startUnitLevelMax + 3);
    EXPECT_EQ(SaveData::StartUnitLevel(), Constants().startUnitLevelMax);
    SaveData::SetEarningLevel(0);
    EXPECT_EQ(SaveData::EarningLevel(), 1);
    SaveData::SetSkinGauge(1.2f);
    EXPECT_EQ(SaveData::SkinGauge(), 1.0f);
    SaveData::SetSkinGauge(-0.5f);
    EXPECT_EQ(SaveData::SkinGauge(), 0.0f);
    SaveData::SetSelectedSkin(ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_DEFAULT) << "not owned";
    SaveData::SetSelectedSkin(ENUM_SKIN::SKIN_GOLD);
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_GOLD) << "gold is owned in every save";
}

TEST_F(SaveDataTest, CoinChangesStayFromZeroToTheIntLimit) {
    struct Case {
        int coins;
        std::int64_t delta;
        int expected;
    };
    const Case cases[] = {
        {500, 120, 620},
        {620, -600, 20},
        {20, -20, 0},
        {20, -21, 0},
        {INT_MAX - 10, 11, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, INT64_MAX, INT_MAX},
        {5, INT64_MIN, 0},
        {5, -static_cast<std::int64_t>(INT_MIN), INT_MAX},  // a price of INT_MIN, taken away
        {-50, 10, 0},                                       // a purse edited below 0 comes back to it
    };
    for (const Case& c : cases) {
        SaveData::SetCoin(c.coins);
        SaveData::AddCoin(c.delta);
        EXPECT_EQ(SaveData::Coin(), c.expected) << c.coins << " + " << c.delta;
    }
}

TEST_F(SaveDataTest, ThreeThirdsOfTheGaugeReadBackAsExactlyOne) {
    for (int i = 0; i < 3; ++i) {
        SaveData::SetSkinGauge(SaveData::SkinGauge() + 1.0f / 3.0f);
        SaveData::Flush();
        Restart();
    }
    EXPECT_EQ(SaveData::SkinGauge(), 1.0f);
}

TEST_F(SaveDataTest, UnflushedWritesAreLostButTheOldFileStays) {
    SaveData::Initialize();
    SaveData::SetCoin(10);
    runtime.App().NotifyQuit();  // flushed
    SaveData::SetCoin(99);
    EXPECT_EQ(SaveData::Coin(), 99) << "read back from the cache before any pause";
    Restart();  // killed before a pause
    EXPECT_EQ(SaveData::Coin(), 10);
}
