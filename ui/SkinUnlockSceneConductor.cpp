// SkinUnlockSceneConductor: the offer, the advert, the reward and the two ways out.
#include "ui/SkinUnlockSceneConductor.h"

#include "core/SaveData.h"
#include "core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "services/AdManager.h"
#include "services/HapticManager.h"
#include "skin/SkinConditionManager.h"
#include "skin/SkinUnlockUtility.h"

namespace Zumbra::UI {

using Skin::SkinConditionManager;
using Skin::SkinUnlockUtility;

void SkinUnlockSceneConductor::Start() {
    // Read once and kept, so the icon, the ownership test in GetSkin and the reward preview all
    // mean the same skin, even if the saved target moves on.
    _offered = SaveData::NextUnlockSkin();
    if (Engine::Image* screen = m_Screen.Get()) screen->color.a = 1;
    // The layout hides the reward view but not its stand, which is a separate object in the world;
    // this call hides both.
    ShowOffer(true);
    if (Engine::Image* icon = m_Image.Get()) icon->SetSprite(SkinConditionManager::GetIconAddress(_offered));
    if (Skin::PlayerSkinManager* preview = m_MgrDefault.Get()) preview->SetSelectedSkin(Skin::ENUM_SKIN::SKIN_DEFAULT);

    // No Take(1) here, unlike the two ways out: after an advert closed early the player may tap
    // Collect again.
    if (Engine::Button* collect = m_ButtonCollect.Get())
        collect->OnClickAsObservable().Subscribe([this] { OnCollect(); }).AddTo(Disposables());

    if (Engine::Button* loseIt = m_ButtonLoseIt.Get()) {
        // Invisible and disabled together, so a tap on the empty spot cannot give the skin up. The
        // button answers after 2 s of delay and 0.5 s of fade, 2.5 s in all.
        loseIt->SetEnabled(false);
        SetLoseItAlpha(0);
        Engine::Handle<Engine::Button> button(loseIt);
        _fade = Engine::Tweens::To([] { return 0.0f; }, [this](float a) { SetLoseItAlpha(a); }, 1.0f, TIME_FADE)
                    .SetDelay(LOSE_IT_DELAY)
                    .SetLink(GetGameObject())
                    .OnComplete([this, button] {
                        // Sets the end value exactly before the button starts to answer.
                        SetLoseItAlpha(1);
                        if (Engine::Button* b = button.Get()) b->SetEnabled(true);
                    });
        // Take(1) lets a double tap reset the gauge and ask for the main scene just once.
        loseIt->OnClickAsObservable()
            .Take(1)
            .Subscribe([] {
                HapticManager::ImpactMedium();
                SkinUnlockUtility::Reset();  // the gauge empties; the skin stays unowned
                SceneManager::GoToMain();
            })
            .AddTo(Disposables());
    }
    if (Engine::Button* next = m_ButtonNext.Get())
        next->OnClickAsObservable()
            .Take(1)
            .Subscribe([] {
                HapticManager::ImpactMedium();
                SceneManager::GoToMain();
            })
            .AddTo(Disposables());
}

// The preview stands are not children of the views, so each has to be switched along with its view
// or a model would stay in front of the wrong page.
void SkinUnlockSceneConductor::ShowOffer(bool offer) {
    if (Engine::GameObject* view = m_ObjUnlock.Get()) view->SetActive(offer);
    if (Skin::PlayerSkinManager* preview = m_MgrDefault.Get()) preview->GetGameObject().SetActive(offer);
    if (Engine::GameObject* view = m_ObjGet.Get()) view->SetActive(!offer);
    if (Skin::PlayerSkinManager* preview = m_MgrUnlock.Get()) preview->GetGameObject().SetActive(!offer);
}

void SkinUnlockSceneConductor::SetLoseItAlpha(float alpha) {
    Engine::Button* loseIt = m_ButtonLoseIt.Get();
    if (!loseIt) return;
    // The caption's fill and outline have separate colours; fading one alone would leave the other
    // visible.
    if (auto* text = loseIt->GetGameObject().GetComponent<Engine::Text>()) {
        text->color.a = alpha;
        text->outlineColor.a = alpha;
    }
}

void SkinUnlockSceneConductor::OnCollect() {
    HapticManager::ImpactMedium();
    // The advert may close after this scene has gone, so the callback holds a handle and asks it
    // again instead of keeping a bare this.
    Engine::Handle<SkinUnlockSceneConductor> self(this);
    AdManager::ShowRewardedAd_SkinUnlock([self](bool watched) {
        if (!watched) return;  // closed early: the offer stays, both buttons as they were
        if (SkinUnlockSceneConductor* conductor = self.Get())
            conductor->GetSkin();
        else
            SkinUnlockUtility::Unlock();  // the scene has gone: the skin is still granted
    });
}

// Grants first and then checks ownership. When the check fails, the offer stays on screen
// unchanged.
void SkinUnlockSceneConductor::GetSkin() {
    SkinUnlockUtility::Unlock();
    // Unlock grants nothing once the gauge is no longer full (already collected, or given up): the
    // reward view shows only a skin that is really owned.
    if (!SkinConditionManager::HaveSkin(_offered)) return;
    ShowOffer(false);
    if (Skin::PlayerSkinManager* preview = m_MgrUnlock.Get()) preview->SetSelectedSkin(_offered);
}

}  // namespace Zumbra::UI
