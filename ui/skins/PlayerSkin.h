// PlayerSkin: names the skin of one skin model and its animation, on the model's root. Activate and
// Inactivate show and hide the model's object. The preview stand (PlayerSkinManager) puts one on every
// model it loads, with the animator on the model's root; it is not cloned. Owned by the model's root object. Main thread only.
#pragma once

#include "core/ENUM_SKIN.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Skin {

class PlayerSkin : public Engine::Component {
public:
    ENUM_SKIN m_Skin = ENUM_SKIN::SKIN_DEFAULT;
    Engine::Handle<Engine::Animator> m_Animator;  // the model's animation; empty when it has none

    ENUM_SKIN Skin() const { return m_Skin; }
    Engine::Animator* Animator() const { return m_Animator.Get(); }

    void Activate() { GetGameObject().SetActive(true); }
    void Inactivate() { GetGameObject().SetActive(false); }
};

}  // namespace Zumbra::Skin
