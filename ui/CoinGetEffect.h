// CoinGetEffect: a burst of coins that scatter from the effect's place and fly to the coin counter's
// icon. Play() reports the end once, when the first coin lands (the others land after it and go).
// Not the coin count: the caller changes the coins and the counter counts. A component; the coins
// are its children, each moved by a sequence bound to the coin. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "ui/CoinCounterUI.h"

namespace Zumbra::UI {

class CoinGetEffect : public Engine::Component {
public:
    Engine::Handle<CoinCounterUI> coinCounter;      // where the coins fly
    Engine::Handle<Engine::GameObject> coinPrefab;  // one coin, kept inactive
    int coinNum = 12;                               // coins a burst; at least 1 for the end to come
    float explodeRadius = 260;                      // canvas units of the scatter disc
    float explodeDuration = 0.45f;                  // seconds of the scatter, give or take 0.1
    float adsorbDuration = 0.5f;                    // seconds of the flight to the counter

    // One burst. `onFinish` (may be empty) runs once, when the first coin arrives.
    void Play(std::function<void()> onFinish);
};

}  // namespace Zumbra::UI
