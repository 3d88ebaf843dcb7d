// EarningLevelUpButton: the saved level, its maximum, its price and its advert.
#include "ui/EarningLevelUpButton.h"

#include "core/AppConst.h"
#include "core/RemoteConfigManager.h"
#include "core/SaveData.h"
#include "services/AdManager.h"

namespace Zumbra::UI {

// Ties the base class's buying steps to the saved earning level: SaveData holds the level,
// AppConst gives its maximum, and AdManager shows the advert.
int EarningLevelUpButton::Level() const {
    return SaveData::EarningLevel();
}
void EarningLevelUpButton::SetLevel(int value) {
    SaveData::SetEarningLevel(value);
}
int EarningLevelUpButton::LevelMax() const {
    return AppConst::EarningLevelMax();
}
// Worked out afresh at each call from the saved level and the remote multiplier, so it follows
// SetLevel with no cached price.
int EarningLevelUpButton::Price() const {
    return PriceOf(Level(), RemoteConfigManager::earning_price_multiplier());
}
void EarningLevelUpButton::ShowRewardedAd(std::function<void(bool rewarded)> onClose) {
    AdManager::ShowRewardedAd_EarnLevelUp(std::move(onClose));
}

}  // namespace Zumbra::UI
