// StartUnitLevelUpButton: the saved level, its maximum, its price and its advert.
#include "ui/StartUnitLevelUpButton.h"

#include "core/AppConst.h"
#include "core/RemoteConfigManager.h"
#include "core/SaveData.h"
#include "services/AdManager.h"

namespace Zumbra::UI {

// The level lives in the save alone; this class keeps no copy that could fall out of step.
int StartUnitLevelUpButton::Level() const {
    return SaveData::StartUnitLevel();
}
void StartUnitLevelUpButton::SetLevel(int value) {
    SaveData::SetStartUnitLevel(value);
}
int StartUnitLevelUpButton::LevelMax() const {
    return AppConst::StartUnitLevelMax();
}
int StartUnitLevelUpButton::Price() const {
    // Worked out anew on each call from the current level and the remote multiplier, so a price
    // read before SetLevel must not be reused after it.
    return PriceOf(Level(), RemoteConfigManager::start_unit_price_multiplier());
}
void StartUnitLevelUpButton::ShowRewardedAd(std::function<void(bool rewarded)> onClose) {
    AdManager::ShowRewardedAd_StartUnitLevelUp(std::move(onClose));
}

}  // namespace Zumbra::UI
