// StartUnitLevelUpButton: the title's upgrade of the saved StartUnitLevel (more units at the start
// of every level), for coins or for the "start_unit_levelup" advert.
// The buying rules are LevelUpButtonBase's. Main thread only.
#pragma once

#include "ui/LevelUpButtonBase.h"

namespace Zumbra::UI {

class StartUnitLevelUpButton : public LevelUpButtonBase {
public:
    int Level() const override;
    void SetLevel(int value) override;
    int LevelMax() const override;
    int Price() const override;
    void ShowRewardedAd(std::function<void(bool rewarded)> onClose) override;
};

}  // namespace Zumbra::UI
