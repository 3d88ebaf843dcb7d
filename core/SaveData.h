// SaveData: the only way the game reads and writes its saved progress: one typed property per key,
// with its default and its write rule, over the save store. Reading a key that was never written
// stores its default; a saved value no write rule could have stored (an edited or damaged file) is
// logged and read as its key's default, or clamped where the write rule clamps, and replaces the
// saved one. Writes stay in the store's cache until the next Flush: the game flushes at the end of
// every level, after every purchase, grant or setting, and when the application pauses or quits.
// Not the file format (see save/DataSerializer). Static; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ENUM_SKIN.h"
#include "core/save/SaveResult.h"

namespace Zumbra {

class SaveData {
public:
    static constexpr std::string_view LevelKey = "Level";
    static constexpr std::string_view CoinKey = "Coin";
    static constexpr std::string_view StartUnitLevelKey = "StartUnit";
    static constexpr std::string_view EarningLevelKey = "EarningLevel";
    static constexpr std::string_view HaveSkinKey = "HaveSkin";
    static constexpr std::string_view SelectedSkinKey = "SelectedSkin";
    static constexpr std::string_view HapticEnabledKey = "HapticEnabled";
    static constexpr std::string_view FirstLaunchKey = "FirstLaunch";
    static constexpr std::string_view HasReviewedKey = "HasReviewed";
    static constexpr std::string_view SkinGaugeKey = "SkinGauge";
    static constexpr std::string_view NextUnlockSkinKey = "NextUnlockSkin";
    static constexpr std::string_view RewardedAdDisplayedCountKey = "RewardedAdDisplayedCount";
    static constexpr std::string_view GraphicsQualityKey = "GraphicsQuality";
    static constexpr std::string_view SoundEnabledKey = "SoundEnabled";
    static constexpr std::string_view SoundVolumeKey = "SoundVolume";
    static constexpr std::string_view MusicEnabledKey = "MusicEnabled";
    static constexpr std::string_view MusicVolumeKey = "MusicVolume";
    static constexpr int VolumeMax = 100;  // a volume's saved scale: 0 ... VolumeMax

    // Flush on pause and quit for the rest of the run; record the first launch.
    static void Initialize();
    // Writes every changed value to its file now. A failure is logged and kept as LastSaveError
    // (the window's notice and the headless summary read it); the values wait in the cache, and the
    // next flush tries them again.
    static SaveStatus Flush();
    // Why the last flush of this run failed; empty when it succeeded or none ran yet.
    static const std::string& LastSaveError();

    // Moves whenever a saved value may have changed (see DataSerializerImpl::ChangeCount): what a
    // per-frame watch of the saves reads before it reads them.
    static std::uint64_t ChangeCount();

    static int Level();                 // default 1
    static void SetLevel(int value);    // at least 1
    static int Coin();                  // default 0
    static void SetCoin(int value);     // as given (the save tool; tests)
    // Every change of the purse in the game goes through here: awards add, purchases take away. The
    // result stays from 0 to the int limit, so a huge award never wraps and nothing goes below 0.
    static void AddCoin(std::int64_t delta);
    static int StartUnitLevel();        // default 1
    static void SetStartUnitLevel(int value);  // clamped to 1 ... AppConst::StartUnitLevelMax
    static int EarningLevel();          // default 1
    static void SetEarningLevel(int value);    // clamped to 1 ... AppConst::EarningLevelMax
    // Bit n set: skin n is owned. Reading always adds the bit of SKIN_GOLD.
    static int HaveSkin();              // default 1 (SKIN_DEFAULT)
    static void SetHaveSkin(int value);
    static Skin::ENUM_SKIN SelectedSkin();            // default SKIN_DEFAULT
    static void SetSelectedSkin(Skin::ENUM_SKIN value);  // an unowned skin stores SKIN_DEFAULT
    static bool HapticEnabled();        // default true
    static void SetHapticEnabled(bool value);
    // The effects (the buzz with them) and the music: each a switch and a volume.
    static bool SoundEnabled();         // default true
    static void SetSoundEnabled(bool value);
    static int SoundVolume();           // default 80
    static void SetSoundVolume(int value);  // clamped to 0 ... VolumeMax
    static bool MusicEnabled();         // default true
    static void SetMusicEnabled(bool value);
    static int MusicVolume();           // default 60
    static void SetMusicVolume(int value);  // clamped to 0 ... VolumeMax
    // Ticks (100 ns) since 0001-01-01 UTC of the installation's first start; 0 until recorded.
    static std::int64_t FirstLaunch();
    static void SetFirstLaunch(std::int64_t value);
    static bool HasReviewed();          // default false
    static void SetHasReviewed(bool value);
    // Every float read from the saves: a NaN or an infinity reads as the default (and replaces it).
    static float SkinGauge();           // default 0
    static void SetSkinGauge(float value);  // clamped to 0 ... 1 (not a number: 0), stored without rounding
    // Default: the first skin the gauge fills for. A saved value that is not a gauge skin reads as
    // the first gauge skin not owned (and replaces it); with every gauge skin owned it is as saved.
    static Skin::ENUM_SKIN NextUnlockSkin();
    static void SetNextUnlockSkin(Skin::ENUM_SKIN value);
    static int RewardedAdDisplayedCount();  // default 0
    static void SetRewardedAdDisplayedCount(int value);
    // The window's graphics quality: 0 low, 1 medium, 2 high, 3 automatic (Engine::GraphicsQuality).
    static int GraphicsQuality();          // default 3
    static void SetGraphicsQuality(int value);  // clamped to 0 ... 3

    // The current time in ticks, as FirstLaunch stores it.
    static std::int64_t UtcNowTicks();
};

}  // namespace Zumbra
