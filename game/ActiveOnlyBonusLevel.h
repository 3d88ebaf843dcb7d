// ActiveOnlyBonusLevel: shows its object only on a bonus level, following PlayData.IsBonusLevel for
// as long as the object lives, inactive or not (declining a bonus level hides it within a frame).
// Not a level check of its own: it only reads the flag. A component owned by its object. Main thread.
#pragma once

#include "core/PlayData.h"
#include "engine/rx/Watch.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

class ActiveOnlyBonusLevel : public Engine::Component {
public:
protected:
    void OnCreate() override {
        Engine::Rx::ObserveEveryValueChanged(*this, [] {
            return PlayData::Instance().IsBonusLevel;
        }).Subscribe([this](bool bonus) {
              GetGameObject().SetActive(bonus);
          }).AddTo(Disposables());
    }
};

}  // namespace Zumbra::Game
