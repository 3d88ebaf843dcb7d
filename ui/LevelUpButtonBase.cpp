// LevelUpButtonBase: looks, prices and the two ways to buy.
#include "ui/LevelUpButtonBase.h"

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "core/PlayData.h"
#include "core/SaveData.h"
#include "engine/rx/Watch.h"
#include "services/AdManager.h"
#include "services/HapticManager.h"
#include "ui/LocalizeTextMaster.h"

namespace Zumbra::UI {

int LevelUpButtonBase::PriceOf(int level, float multiplier) {
    const float product = static_cast<float>(level) * multiplier;
    if (std::isnan(product)) return 0;
    // The default rounding mode of the floating-point unit is to nearest, halves to even.
    const float rounded = std::nearbyint(product);
    if (rounded >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

bool LevelUpButtonBase::IsPurchaseByCoinEnabled() const {
    return Level() < LevelMax() && SaveData::Coin() >= Price();
}

bool LevelUpButtonBase::IsPurchaseByRVEnabled() const {
    // Watched every frame: the cheap tests first (the level and the coins are read from the save),
    // and the level read once (below the top, the coins fall short of the price).
    return !_isLevelUpByRV && AdManager::IsRewardedAdReady() && Level() < LevelMax() && SaveData::Coin() < Price();
}

void LevelUpButtonBase::Start() {
    auto& bag = Disposables();
    // Both watches read the saves only after they changed; the advert's readiness and this
    // button's own grant are read every frame.
    Engine::Rx::ObserveEveryValueChanged(*this, Engine::Rx::Stamped(&SaveData::ChangeCount, &SaveData::Coin))
        .Subscribe([this] { Refresh(); })
        .AddTo(bag);
    const auto rvStamp = [this] {
        return std::tuple(SaveData::ChangeCount(), AdManager::IsRewardedAdReady(), _isLevelUpByRV);
    };
    Engine::Rx::ObserveEveryValueChanged(*this, Engine::Rx::Stamped(rvStamp, [this] { return IsPurchaseByRVEnabled(); }))
        .Subscribe([this] { Refresh(); })
        .AddTo(bag);
    if (Engine::Button* b = button.Get())
        b->OnClickAsObservable()
            .Where([this](const Engine::Rx::Unit&) { return IsPurchaseEnabled(); })
            .Subscribe([this] {
                if (IsPurchaseByCoinEnabled())
                    PurchaseByCoin();
                else if (IsPurchaseByRVEnabled())
                    PurchaseByRV();
            })
            .AddTo(bag);
}

void LevelUpButtonBase::Refresh() {
    if (Engine::Text* label = levelLabel.Get())
        label->SetText(LocalizeTextMaster::Get("LEVEL_SHORT") + " " + std::to_string(Level()));
    if (Engine::Text* label = priceLabel.Get()) label->SetText(std::to_string(Price()));
    bool coinLook = false, advertLook = false, covered = false;
    if (IsLevelMax()) {
        covered = true;
    } else if (IsPurchaseByCoinEnabled()) {
        coinLook = true;
    } else if (IsPurchaseByRVEnabled()) {
        advertLook = true;
    } else {
        coinLook = covered = true;
    }
    if (Engine::GameObject* o = purchaseByCoin.Get()) o->SetActive(coinLook);
    if (Engine::GameObject* o = purchaseByRV.Get()) o->SetActive(advertLook);
    if (Engine::GameObject* o = cover.Get()) o->SetActive(covered);
}

void LevelUpButtonBase::PurchaseByCoin() {
    SaveData::AddCoin(-static_cast<std::int64_t>(Price()));
    PlayData::Instance().DisplayCoin = SaveData::Coin();
    SetLevel(Level() + 1);
    (void)SaveData::Flush();
    HapticManager::ImpactMedium();
    Refresh();  // also when the price was nothing and the coin watch sees no change
}

void LevelUpButtonBase::PurchaseByRV() {
    Engine::Handle<LevelUpButtonBase> self(this);
    ShowRewardedAd([self](bool rewarded) {
        LevelUpButtonBase* b = self.Get();
        if (!rewarded || !b) return;
        b->_isLevelUpByRV = true;
        b->SetLevel(b->Level() + 1);
        (void)SaveData::Flush();
        HapticManager::ImpactMedium();
        b->Refresh();
    });
}

}  // namespace Zumbra::UI
