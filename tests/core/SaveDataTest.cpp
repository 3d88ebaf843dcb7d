// Saved progress: defaults, write rules, flushing on pause and quit, and surviving a restart.
#include <climits>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/SaveData.h"
#include "core/save/CryptoUtil.h"
#include "tests/support/GameFixture.h"

using namespace Zumbra;
using Skin::ENUM_SKIN;

using SaveDataTest = GameFixture;

// The order matters here: the getters are called first, then a pause flushes what they read, then
// a restart proves that the first launch came from disk.
TEST_F(SaveDataTest, FreshInstallationDefaults) {
    SaveData::Initialize();
    EXPECT_EQ(SaveData::Level(), 1);
    EXPECT_EQ(SaveData::Coin(), 0);
    EXPECT_EQ(SaveData::StartUnitLevel(), 1);
    EXPECT_EQ(SaveData::EarningLevel(), 1);
    // Owned skins are a bit mask. Bits 0 and 18 give 1 + 262144 = 262145, so a fresh save already
    // owns two skins.
    EXPECT_EQ(SaveData::HaveSkin(), (1 << 0) | (1 << 18));
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_DEFAULT);
    EXPECT_TRUE(SaveData::HapticEnabled());
    EXPECT_FALSE(SaveData::HasReviewed());
    EXPECT_EQ(SaveData::SkinGauge(), 0.0f);
    EXPECT_EQ(SaveData::NextUnlockSkin(), ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(SaveData::RewardedAdDisplayedCount(), 0);
    // Kept for the comparison after the restart. A second Initialize that stamped the time again
    // would give another value.
    const std::int64_t first = SaveData::FirstLaunch();
    EXPECT_GT(first, 638'000'000'000'000'000LL) << "ticks of a date after 2022";

    const auto dir = dataDir.Path() / "serialize_data";
    // A file is named by the SHA-256 of its key. Level has been read several lines above, yet
    // reading alone must not create its file.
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

// Each setter is given a value outside its rule and the getter is asked what remains. Nothing is
// flushed, so the rules hold for values that never went through a file.
TEST_F(SaveDataTest, WriteRules) {
    SaveData::SetLevel(0);
    EXPECT_EQ(SaveData::Level(), 1);
    // Three past the limit must read back as the limit itself. With a limit of 100, as in the
    // table of saved values below, 103 becomes 100.
    SaveData::SetStartUnitLevel(Constants().startUnitLevelMax + 3);
    EXPECT_EQ(SaveData::StartUnitLevel(), Constants().startUnitLevelMax);
    SaveData::SetEarningLevel(0);
    EXPECT_EQ(SaveData::EarningLevel(), 1);
    SaveData::SetSkinGauge(1.2f);
    EXPECT_EQ(SaveData::SkinGauge(), 1.0f);
    SaveData::SetSkinGauge(-0.5f);
    EXPECT_EQ(SaveData::SkinGauge(), 0.0f);
    // A fresh save owns bits 0 and 18 only, and bat is the next skin to unlock, so this selection
    // is refused and the default stays.
    SaveData::SetSelectedSkin(ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_DEFAULT) << "not owned";
    SaveData::SetSelectedSkin(ENUM_SKIN::SKIN_GOLD);
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_GOLD) << "gold is owned in every save";
}

TEST_F(SaveDataTest, CoinChangesStayFromZeroToTheIntLimit) {
    struct Case {
        int coins;
        // Wider than the purse on purpose: taking away a price of INT_MIN means adding 2147483648,
        // one more than an int holds.
        std::int64_t delta;
        int expected;
    };
    // The sum saturates at both ends: 20 - 21 gives 0, not -1, and INT_MAX - 10 + 11 stops at
    // INT_MAX. The INT64_MAX row would overflow even a plain 64-bit addition. In the last row the
    // purse counts as 0 before the 10 is added; adding to the raw -50 would end at 0 instead.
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
        {-50, 10, 10},                                      // a purse edited below 0 reads as 0
    };
    for (const Case& c : cases) {
        // Sets the start of each row afresh, so no row depends on the result of the one before.
        SaveData::SetCoin(c.coins);
        SaveData::AddCoin(c.delta);
        EXPECT_EQ(SaveData::Coin(), c.expected) << c.coins << " + " << c.delta;
    }
}

TEST_F(SaveDataTest, ThreeThirdsOfTheGaugeReadBackAsExactlyOne) {
    for (int i = 0; i < 3; ++i) {
        // In float, 1/3 is slightly above a third. Twice that is exact, and the third addition
        // rounds to exactly 1. Losing even the last bits in a save could leave the gauge just
        // short of full.
        SaveData::SetSkinGauge(SaveData::SkinGauge() + 1.0f / 3.0f);
        // Without the flush the restart would drop the step just made, as only the cache would
        // hold it.
        SaveData::Flush();
        Restart();
    }
    EXPECT_EQ(SaveData::SkinGauge(), 1.0f);
}

TEST_F(SaveDataTest, UnflushedWritesAreLostButTheOldFileStays) {
    SaveData::Initialize();
    SaveData::SetCoin(10);
    // Puts 10 on disk. The later 99 stays in memory, so the restart must bring back 10.
    runtime.App().NotifyQuit();  // flushed
    SaveData::SetCoin(99);
    EXPECT_EQ(SaveData::Coin(), 99) << "read back from the cache before any pause";
    Restart();  // killed before a pause
    EXPECT_EQ(SaveData::Coin(), 10);
}

// Each row puts one out-of-rule or boundary value on disk, reads it after a restart, then flushes
// and restarts again to see that the corrected value took its place.
TEST_F(SaveDataTest, SavedValuesNoRuleCouldStoreReadAsTheRulesAllowAndReplaceTheFile) {
    struct Case {
        std::string_view key;
        SaveValue saved;
        // A plain function pointer is enough because the lambdas capture nothing. Ints, enums,
        // floats and the small 64-bit value here all fit a double exactly, so a single table can
        // compare them with ==.
        double (*read)();
        double expected;
    };
    const auto level = [] { return double(SaveData::Level()); };
    const auto skin = [] { return double(static_cast<int>(SaveData::SelectedSkin())); };
    const auto gauge = [] { return double(SaveData::SkinGauge()); };
    // An all-ones mask of -1 is cut to the SKIN_COUNT lowest bits. NaN compares false with both
    // limits, so a bare range check would let it through; it must read as 0. The fallback depends
    // on the key: a bad selected skin becomes the default, while a bad next unlock becomes bat.
    const Case cases[] = {
        {SaveData::LevelKey, SaveValue(std::int32_t{-5}), level, 1},
        {SaveData::LevelKey, SaveValue(std::int32_t{INT_MIN}), level, 1},
        {SaveData::LevelKey, SaveValue(std::int32_t{37}), level, 37},  // in range: as saved
        {SaveData::CoinKey, SaveValue(std::int32_t{-30}), [] { return double(SaveData::Coin()); }, 0},
        {SaveData::StartUnitLevelKey, SaveValue(std::int32_t{0}), [] { return double(SaveData::StartUnitLevel()); }, 1},
        {SaveData::StartUnitLevelKey, SaveValue(std::int32_t{500}), [] { return double(SaveData::StartUnitLevel()); }, 100},
        {SaveData::EarningLevelKey, SaveValue(std::int32_t{51}), [] { return double(SaveData::EarningLevel()); }, 50},
        {SaveData::HaveSkinKey, SaveValue(std::int32_t{-1}), [] { return double(SaveData::HaveSkin()); },
         double((1 << Skin::SKIN_COUNT) - 1)},  // every skin, and no bit beyond them
        {SaveData::SelectedSkinKey, SaveValue(static_cast<ENUM_SKIN>(999)), skin, 0},
        {SaveData::SelectedSkinKey, SaveValue(ENUM_SKIN::SKIN_BAT), skin, 0},  // not owned
        {SaveData::SelectedSkinKey, SaveValue(ENUM_SKIN::SKIN_GOLD), skin, double(ENUM_SKIN::SKIN_GOLD)},
        {SaveData::NextUnlockSkinKey, SaveValue(static_cast<ENUM_SKIN>(-7)),
         [] { return double(static_cast<int>(SaveData::NextUnlockSkin())); }, double(ENUM_SKIN::SKIN_BAT)},
        {SaveData::SkinGaugeKey, SaveValue(std::nanf("")), gauge, 0},
        {SaveData::SkinGaugeKey, SaveValue(7.5f), gauge, 1},
        {SaveData::SkinGaugeKey, SaveValue(-1.0f), gauge, 0},
        {SaveData::RewardedAdDisplayedCountKey, SaveValue(std::int32_t{-1}),
         [] { return double(SaveData::RewardedAdDisplayedCount()); }, 0},
        {SaveData::GraphicsQualityKey, SaveValue(std::int32_t{9}), [] { return double(SaveData::GraphicsQuality()); }, 3},
        {SaveData::GraphicsQualityKey, SaveValue(std::int32_t{-2}), [] { return double(SaveData::GraphicsQuality()); }, 0},
        {SaveData::FirstLaunchKey, SaveValue(std::int64_t{-9}), [] { return double(SaveData::FirstLaunch()); }, 0},
        {SaveData::SoundVolumeKey, SaveValue(std::int32_t{101}), [] { return double(SaveData::SoundVolume()); }, 100},
        {SaveData::MusicVolumeKey, SaveValue(std::int32_t{-3}), [] { return double(SaveData::MusicVolume()); }, 0},
    };
    for (const Case& c : cases) {
        // Written through DataSerializer because the SaveData setters would correct the value
        // first. The apply and the restart make sure that the read below starts from the file and
        // not from the cache.
        ASSERT_TRUE(DataSerializer::SetData(c.key, c.saved, /*withApply=*/true).Ok());
        Restart();
        EXPECT_EQ(c.read(), c.expected) << c.key;
        SaveData::Flush();
        Restart();
        // Capture begins only now, so anything the first read logged is not counted. A silent
        // second read means the file holds a value that needs no correction.
        SaveTest::LogCapture log;
        EXPECT_EQ(c.read(), c.expected) << c.key << " after a restart";
        EXPECT_TRUE(log.Lines().empty()) << c.key << ": the value read replaced the saved one";
        // Rows must not see each other's keys. The HaveSkin row saves every skin as owned; if that
        // stayed, bat would count as owned two rows later and read as 3 instead of 0.
        DataSerializer::ClearAllData();
    }
}

TEST_F(SaveDataTest, AFailedFlushIsKeptUntilALaterOneWritesTheSameValues) {
    const auto dir = dataDir.Path() / "serialize_data";
    { std::ofstream(dir) << "a file where the save folder goes"; }
    // Starts the store again with a plain file sitting on the folder's path, so the flush below
    // has nowhere to write.
    Restart();
    SaveData::SetCoin(40);
    EXPECT_FALSE(SaveData::Flush().Ok());
    EXPECT_FALSE(SaveData::LastSaveError().empty());

    // The file has to go first, since a folder cannot be created under a name that is taken.
    std::filesystem::remove(dir);
    std::filesystem::create_directory(dir);
    // No setter runs between the two flushes, so the 40 can come only from the write still pending
    // after the failure.
    EXPECT_TRUE(SaveData::Flush().Ok()) << SaveData::LastSaveError();
    EXPECT_EQ(SaveData::LastSaveError(), "");
    EXPECT_EQ(OnDisk<std::int32_t>(SaveData::CoinKey), 40) << "the value that failed was written by the next flush";
}
