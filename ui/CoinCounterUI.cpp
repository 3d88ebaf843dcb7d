// CoinCounterUI: watching DisplayCoin and counting up to it.
#include "ui/CoinCounterUI.h"

#include <cmath>
#include <string>

#include "core/PlayData.h"
#include "engine/tween/Tweens.h"
#include "services/SoundManager.h"

namespace Zumbra::UI {

Engine::Vector3 CoinCounterUI::IconPosition() const {
    const Engine::GameObject* o = icon.Get();
    return o ? o->GetTransform().Position() : GetTransform().Position();
}

void CoinCounterUI::UpdateLabel(int coin) {
    if (Engine::Text* label = coinLabel.Get()) label->SetText(std::to_string(coin));
}

void CoinCounterUI::UpdateLabel(int prev, int cur) {
    _tween.Complete();  // the running count shows its end value, then goes
    if (cur > prev) SoundManager::Play(Sfx::CoinCount);  // its ticks last about as long as the count
    Engine::Handle<CoinCounterUI> self(this);
    _tween = Engine::Tweens::To([prev] { return static_cast<float>(prev); },
                                [self](float v) {
                                    if (CoinCounterUI* counter = self.Get())
                                        counter->UpdateLabel(static_cast<int>(std::nearbyint(v)));
                                },
                                static_cast<float>(cur), AnimDuration)
                 .SetLink(GetGameObject())
                 .OnComplete([self, cur] {
                     // Exactly the end, whatever single precision made of it on the way.
                     if (CoinCounterUI* counter = self.Get()) counter->UpdateLabel(cur);
                 });
}

void CoinCounterUI::Start() {
    _seen = PlayData::Instance().DisplayCoin;
    UpdateLabel(_seen);
}

void CoinCounterUI::Update() {
    const int now = PlayData::Instance().DisplayCoin;
    if (now == _seen) return;
    const int prev = _seen;
    _seen = now;
    UpdateLabel(prev, now);
}

}  // namespace Zumbra::UI
