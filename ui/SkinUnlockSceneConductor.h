// SkinUnlockSceneConductor: the skin unlock scene, opened instead of the next level when the skin
// gauge is full. It offers the gauge's target skin: Collect shows a rewarded advert and a watched one
// grants the skin, which the units then wear, and moves to the reward view (Next goes back to the
// main scene); "Lose it", which fades in after a delay and only then answers, gives the skin up and
// goes back. An advert closed early leaves the offer as it was. Set up when it starts; everything
// it starts ends with its object. Not the rules: skin/SkinUnlockUtility grants and resets.
// Main thread only.
#pragma once

#include "core/ENUM_SKIN.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/skins/PlayerSkinManager.h"

namespace Zumbra::UI {

class SkinUnlockSceneConductor : public Engine::Component {
public:
    static constexpr float TIME_FADE = 0.5f;          // seconds of the fade-in of "Lose it"
    static constexpr float LOSE_IT_DELAY = 2.0f;      // seconds before the fade starts

    Engine::Handle<Engine::Image> m_Screen;           // the backdrop, made fully opaque
    Engine::Handle<Engine::GameObject> m_ObjUnlock;   // the offer view
    // The offer's preview: the default skin. A stand in the world, shown and hidden with its view.
    Engine::Handle<Skin::PlayerSkinManager> m_MgrDefault;
    Engine::Handle<Engine::Image> m_Image;            // the offered skin's icon
    Engine::Handle<Engine::Button> m_ButtonCollect;
    Engine::Handle<Engine::Button> m_ButtonLoseIt;    // its caption is a Text on the same object
    Engine::Handle<Engine::GameObject> m_ObjGet;      // the reward view
    Engine::Handle<Skin::PlayerSkinManager> m_MgrUnlock;  // the reward's preview: the new skin
    Engine::Handle<Engine::Button> m_ButtonNext;

    // Hands the offered skin to the player; the reward view shows only if the skin is owned after.
    void GetSkin();

    // The offered skin: the gauge's target when the scene opened.
    Skin::ENUM_SKIN OfferedSkin() const { return _offered; }

protected:
    void Start() override;

private:
    void OnCollect();
    void SetLoseItAlpha(float alpha);
    // The offer (true) or the reward (false), each view with its preview stand.
    void ShowOffer(bool offer);

    Skin::ENUM_SKIN _offered = Skin::ENUM_SKIN::SKIN_DEFAULT;
    Engine::Tweens::Tween _fade;
};

}  // namespace Zumbra::UI
