// SaveData: defaults and write rules over the save store.
#include "core/SaveData.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include <spdlog/spdlog.h>

#include "core/AppConst.h"
#include "core/save/DataSerializer.h"
#include "engine/Globals.h"
#include "engine/platform/Application.h"
#include "engine/rx/Subscription.h"
#include "core/SkinCatalogue.h"

namespace Zumbra {

using Skin::ENUM_SKIN;

namespace {

template <SaveValueType T>
T Get(std::string_view key, T defaultValue) {
    // A missing, removed or unreadable key takes its default, which reaches disk at the next flush.
    const T value = DataSerializer::GetOrAddData<T>(key, defaultValue);
    if constexpr (std::is_same_v<T, float>) {
        // A NaN or an infinity (an edited or damaged file) would pass every clamp and stay for good:
        // it reads as the default, which replaces it.
        if (!std::isfinite(value)) {
            spdlog::warn("Save: {} held {}; it reads as {}", key, value, defaultValue);
            DataSerializer::SetData(key, SaveValue(defaultValue));
            return defaultValue;
        }
    }
    return value;
}

template <SaveValueType T>
void Set(std::string_view key, T value) {
    DataSerializer::SetData(key, SaveValue(value));
}

template <SaveValueType T>
auto Printable(T value) {
    if constexpr (std::is_enum_v<T>)
        return static_cast<int>(value);
    else
        return value;
}

// A saved value that no write rule could have stored (an edited or damaged file) would put the game
// in a state it cannot reach: `mend` gives what it reads as, which is logged and replaces it.
template <SaveValueType T, class Mend>
T GetMended(std::string_view key, T defaultValue, Mend mend) {
    const T saved = Get<T>(key, defaultValue);
    const T value = mend(saved);
    if (value != saved) {
        spdlog::warn("Save: {} held {}, out of its range; it reads as {}", key, Printable(saved), Printable(value));
        Set<T>(key, value);
    }
    return value;
}

// What a flush left for the notice and the summary; one per run.
struct FlushState {
    std::string lastError;
};

// The pause and quit hooks of the application: they live as long as the run's Runtime.
struct SaveHooks {
    Engine::Rx::CompositeDisposable hooks;
};
Engine::Rx::CompositeDisposable& Hooks() { return Engine::Globals::Of<SaveHooks>().hooks; }

constexpr int GoldBit = 1 << static_cast<int>(ENUM_SKIN::SKIN_GOLD);

}  // namespace

void SaveData::Initialize() {
    Hooks().Clear();  // a new run replaces the hooks of the last one
    Engine::Application& app = Engine::Application::Current();
    app.OnPause()
        .Where([](bool paused) { return paused; })
        .Subscribe([](bool) { (void)Flush(); })
        .AddTo(Hooks());
    app.OnQuit().Subscribe([] { (void)Flush(); }).AddTo(Hooks());
    if (FirstLaunch() == 0) SetFirstLaunch(UtcNowTicks());
}

SaveStatus SaveData::Flush() {
    SaveStatus status = DataSerializer::Apply();
    std::string& lastError = Engine::Globals::Of<FlushState>().lastError;
    if (status) {
        lastError.clear();
    } else {
        lastError = status.Error().Message.empty() ? "the disk refused the write" : status.Error().Message;
        spdlog::error("Save: progress could not be saved: {}", lastError);
    }
    return status;
}

const std::string& SaveData::LastSaveError() { return Engine::Globals::Of<FlushState>().lastError; }

std::uint64_t SaveData::ChangeCount() { return DataSerializerImpl::ChangeCount(); }

int SaveData::Level() {
    return GetMended<std::int32_t>(LevelKey, 1, [](std::int32_t v) { return std::max(v, 1); });
}
void SaveData::SetLevel(int value) { Set<std::int32_t>(LevelKey, std::max(value, 1)); }

int SaveData::Coin() {
    return GetMended<std::int32_t>(CoinKey, 0, [](std::int32_t v) { return std::max(v, 0); });
}
void SaveData::SetCoin(int value) { Set<std::int32_t>(CoinKey, value); }
void SaveData::AddCoin(std::int64_t delta) {
    // The delta is clamped first, so that the sum can never overflow.
    const std::int64_t coin = Coin();
    SetCoin(static_cast<int>(coin + std::clamp<std::int64_t>(delta, -coin, INT_MAX - coin)));
}

int SaveData::StartUnitLevel() {
    return GetMended<std::int32_t>(StartUnitLevelKey, 1, [](std::int32_t v) {
        return std::clamp(v, 1, std::max(1, AppConst::StartUnitLevelMax()));
    });
}
void SaveData::SetStartUnitLevel(int value) {
    Set<std::int32_t>(StartUnitLevelKey, std::clamp(value, 1, std::max(1, AppConst::StartUnitLevelMax())));
}

int SaveData::EarningLevel() {
    return GetMended<std::int32_t>(EarningLevelKey, 1, [](std::int32_t v) {
        return std::clamp(v, 1, std::max(1, AppConst::EarningLevelMax()));
    });
}
void SaveData::SetEarningLevel(int value) {
    Set<std::int32_t>(EarningLevelKey, std::clamp(value, 1, std::max(1, AppConst::EarningLevelMax())));
}

int SaveData::HaveSkin() {
    // Bits of no skin in the catalogue are dropped.
    constexpr std::int32_t CatalogueBits = (1 << Skin::SKIN_COUNT) - 1;
    return GetMended<std::int32_t>(HaveSkinKey, 1, [](std::int32_t v) { return v & CatalogueBits; }) | GoldBit;
}
void SaveData::SetHaveSkin(int value) { Set<std::int32_t>(HaveSkinKey, value); }

ENUM_SKIN SaveData::SelectedSkin() {
    // A skin outside the catalogue, or one not owned, is worn as the default skin (as it is stored).
    return GetMended<ENUM_SKIN>(SelectedSkinKey, ENUM_SKIN::SKIN_DEFAULT, [](ENUM_SKIN v) {
        const int n = static_cast<int>(v);
        const bool owned = n >= 0 && n < Skin::SKIN_COUNT && ((static_cast<unsigned>(HaveSkin()) >> n) & 1u);
        return owned ? v : ENUM_SKIN::SKIN_DEFAULT;
    });
}
void SaveData::SetSelectedSkin(ENUM_SKIN value) {
    // Bit (value mod 32), with the remainder taken non-negative for any stored number.
    const int bit = ((static_cast<int>(value) % 32) + 32) % 32;
    const bool owned = (static_cast<unsigned>(HaveSkin()) >> bit) & 1u;
    Set<ENUM_SKIN>(SelectedSkinKey, owned ? value : ENUM_SKIN::SKIN_DEFAULT);
}

bool SaveData::HapticEnabled() { return Get<bool>(HapticEnabledKey, true); }
void SaveData::SetHapticEnabled(bool value) { Set<bool>(HapticEnabledKey, value); }

namespace {

int SavedVolume(std::string_view key, int defaultValue) {
    return GetMended<std::int32_t>(key, defaultValue, [](std::int32_t v) { return std::clamp(v, 0, SaveData::VolumeMax); });
}

}  // namespace

bool SaveData::SoundEnabled() { return Get<bool>(SoundEnabledKey, true); }
void SaveData::SetSoundEnabled(bool value) { Set<bool>(SoundEnabledKey, value); }
int SaveData::SoundVolume() { return SavedVolume(SoundVolumeKey, 80); }
void SaveData::SetSoundVolume(int value) { Set<std::int32_t>(SoundVolumeKey, std::clamp(value, 0, VolumeMax)); }
bool SaveData::MusicEnabled() { return Get<bool>(MusicEnabledKey, true); }
void SaveData::SetMusicEnabled(bool value) { Set<bool>(MusicEnabledKey, value); }
int SaveData::MusicVolume() { return SavedVolume(MusicVolumeKey, 60); }
void SaveData::SetMusicVolume(int value) { Set<std::int32_t>(MusicVolumeKey, std::clamp(value, 0, VolumeMax)); }

std::int64_t SaveData::FirstLaunch() {
    // Before the year 1: not a time; it reads as never recorded, and the start records it again.
    return GetMended<std::int64_t>(FirstLaunchKey, 0, [](std::int64_t v) { return std::max<std::int64_t>(v, 0); });
}
void SaveData::SetFirstLaunch(std::int64_t value) { Set<std::int64_t>(FirstLaunchKey, value); }

bool SaveData::HasReviewed() { return Get<bool>(HasReviewedKey, false); }
void SaveData::SetHasReviewed(bool value) { Set<bool>(HasReviewedKey, value); }

float SaveData::SkinGauge() {
    return GetMended<float>(SkinGaugeKey, 0.0f, [](float v) { return std::clamp(v, 0.0f, 1.0f); });
}
void SaveData::SetSkinGauge(float value) {
    // std::clamp lets a NaN through; a value that is not a number empties the gauge.
    Set<float>(SkinGaugeKey, std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f);
}

ENUM_SKIN SaveData::NextUnlockSkin() {
    const ENUM_SKIN saved = Get<ENUM_SKIN>(NextUnlockSkinKey, Skin::SkinCatalogue::FIRST_GAUGE_SKIN);
    const auto& gaugeSkins = Skin::SkinCatalogue::PLAY_SKINS;
    if (std::find(gaugeSkins.begin(), gaugeSkins.end(), saved) != gaugeSkins.end()) return saved;
    // Not a gauge skin (an edited or damaged save): nothing would ever fill for it. The first gauge
    // skin not owned takes its place; with every one owned the value is left to the rules.
    const int owned = HaveSkin();
    const auto unowned = std::find_if(gaugeSkins.begin(), gaugeSkins.end(),
                                      [owned](ENUM_SKIN s) { return !((owned >> static_cast<int>(s)) & 1); });
    if (unowned == gaugeSkins.end()) return saved;
    spdlog::warn("Save: {} held {}, not a gauge skin; it reads as {}", NextUnlockSkinKey, static_cast<int>(saved),
                 static_cast<int>(*unowned));
    SetNextUnlockSkin(*unowned);
    return *unowned;
}
void SaveData::SetNextUnlockSkin(ENUM_SKIN value) { Set<ENUM_SKIN>(NextUnlockSkinKey, value); }

int SaveData::RewardedAdDisplayedCount() {
    return GetMended<std::int32_t>(RewardedAdDisplayedCountKey, 0, [](std::int32_t v) { return std::max(v, 0); });
}
void SaveData::SetRewardedAdDisplayedCount(int value) { Set<std::int32_t>(RewardedAdDisplayedCountKey, value); }

int SaveData::GraphicsQuality() {
    return GetMended<std::int32_t>(GraphicsQualityKey, 3, [](std::int32_t v) { return std::clamp(v, 0, 3); });
}
void SaveData::SetGraphicsQuality(int value) { Set<std::int32_t>(GraphicsQualityKey, std::clamp(value, 0, 3)); }

std::int64_t SaveData::UtcNowTicks() {
    // Ticks between 0001-01-01 and the Unix epoch, both UTC.
    constexpr std::int64_t EpochTicks = 621355968000000000LL;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return EpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

}  // namespace Zumbra
