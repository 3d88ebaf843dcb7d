// LevelUpButtonBase: what the two upgrade buttons of the title share: the next level for coins, or,
// when the coins do not reach its price, once in this button's life for a rewarded advert; the
// four looks (coins, advert, coins under a cover, maximum) and the labels of level and price. Not
// the upgrade's effect: the saved level is read by the level lifecycle and the blood rules. The
// button is made with the main scene, so the advert level-up is once per load. A component; its
// watches and clicks end with its object. Main thread only.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Zumbra::UI {

class LevelUpButtonBase : public Engine::Component {
public:
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::GameObject> purchaseByCoin;  // the look for buying with coins
    Engine::Handle<Engine::GameObject> purchaseByRV;    // the look for a level by advert
    Engine::Handle<Engine::GameObject> cover;           // the unavailable look
    Engine::Handle<Engine::Text> levelLabel;            // "Lv. 3"
    Engine::Handle<Engine::Text> priceLabel;            // "300"

    virtual int Level() const = 0;
    virtual void SetLevel(int value) = 0;
    virtual int LevelMax() const = 0;
    virtual int Price() const = 0;
    // Shows the advert of this upgrade; onClose(rewarded) runs once.
    virtual void ShowRewardedAd(std::function<void(bool rewarded)> onClose) = 0;

    bool IsLevelMax() const { return Level() >= LevelMax(); }
    bool IsPurchaseByCoinEnabled() const;
    bool IsPurchaseByRVEnabled() const;
    bool IsPurchaseEnabled() const { return IsPurchaseByCoinEnabled() || IsPurchaseByRVEnabled(); }
    // This button has granted its level for an advert.
    bool IsLevelUpByRV() const { return _isLevelUpByRV; }

    // A price: level times multiplier in single precision, rounded to the nearest integer with
    // halves to even; a product beyond the int range stops at its limit.
    static int PriceOf(int level, float multiplier);

    void Refresh();
    void PurchaseByCoin();
    void PurchaseByRV();

protected:
    LevelUpButtonBase() = default;
    LevelUpButtonBase(const LevelUpButtonBase& other) : Engine::Component(other) {}
    void Start() override;

private:
    bool _isLevelUpByRV = false;
};

}  // namespace Zumbra::UI
