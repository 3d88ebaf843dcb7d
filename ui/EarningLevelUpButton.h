// EarningLevelUpButton: the title's upgrade of the saved EarningLevel (more blood, and so more
// coins, from every level), for coins or for the "earn_levelup" advert.
// The buying rules are LevelUpButtonBase's. Main thread only.
#pragma once

#include "ui/LevelUpButtonBase.h"

namespace Zumbra::UI {

class EarningLevelUpButton : public LevelUpButtonBase {
public:
    int Level() const override;
    void SetLevel(int value) override;
    int LevelMax() const override;
    int Price() const override;
    void ShowRewardedAd(std::function<void(bool rewarded)> onClose) override;
};

}  // namespace Zumbra::UI
