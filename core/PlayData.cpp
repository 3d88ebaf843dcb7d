// PlayData: level rules and the blood yield.
#include "core/PlayData.h"

#include <climits>
#include <cmath>

#include "core/AppConst.h"
#include "core/RemoteConfigManager.h"
#include "core/SaturatingMath.h"
#include "core/SaveData.h"
#include "engine/Globals.h"

namespace Zumbra {

namespace {
// Levels below 1 do not exist; treat them as the first so that the rules stay in range.
int FromZero(int level) { return level < 1 ? 0 : level - 1; }
}  // namespace

PlayData& PlayData::Instance() { return Engine::Globals::Of<PlayData>(); }

int PlayData::GetAraeIndex(int level) { return FromZero(level) % AppConst::AreaMax(); }
int PlayData::GetAreaNumber(int level) { return FromZero(level) / AppConst::AreaMax(); }

bool PlayData::CheckBonusLevelByAreaIndex(int areaIndex) {
    // Half the area, rounded to the nearest integer with halves to the even one.
    return areaIndex == static_cast<int>(std::nearbyint(AppConst::AreaMax() * 0.5));
}

bool PlayData::CheckBossLevelByAreaIndex(int areaIndex) {
    return RemoteConfigManager::IsBossLevelEnabled() && areaIndex + 1 == AppConst::AreaMax();
}

int PlayData::LevelCoins() const { return SaturatingMath::Add(GetBlood(), BloodDropCount()); }

int PlayData::StageID() const { return FromZero(PlayingLevel) % AppConst::LevelMax() + 1; }
int PlayData::CharacterID() const { return FromZero(PlayingLevel) % AppConst::CharacterMax() + 1; }
int PlayData::BackgroundID() const {
    return FromZero(PlayingLevel) / AppConst::AreaMax() % AppConst::BackgroundMax() + 1;
}

int PlayData::GetBlood() const {
    // Single precision, in this order, so that every platform rounds alike.
    const float e = AppConst::EarningRate() * static_cast<float>(SaveData::EarningLevel() - 1) + 1.0f;
    float b = e * static_cast<float>(GoalUnitCount);
    b = b * BloodSuckingRateMax;
    b = b * MultiplierRate;
    b = b * GoalGaugeRate;
    const float up = std::ceil(b);
    if (!(up < 2147483648.0f)) return std::isnan(up) ? 0 : INT_MAX;  // saturate, never wrap
    if (up < -2147483648.0f) return INT_MIN;
    return static_cast<int>(up);
}

bool PlayData::IsCleared() const { return UnitCount() >= RemoteConfigManager::clear_unit_num(); }

}  // namespace Zumbra
