// SkinSelectSceneConductor: the wardrobe's buttons, selection and preview.
#include "ui/skins/SkinSelectSceneConductor.h"

#include <algorithm>

#include "core/PlayData.h"
#include "core/SaveData.h"
#include "core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "services/HapticManager.h"
#include "skin/SkinConditionManager.h"

namespace Zumbra::UI {

void SkinSelectSceneConductor::Start() {
    PlayData::Instance().DisplayCoin = SaveData::Coin();
    if (Engine::Button* back = m_Back.Get())
        back->OnClickAsObservable()
            .Subscribe([] {
                HapticManager::ImpactMedium();
                SceneManager::GoToMain();
            })
            .AddTo(Disposables());

    if (Skin::PlayerSkinManager* preview = m_MgrPlayerUnit.Get()) {
        Engine::Transform& stand = preview->GetTransform();
        const Engine::Vector3 start = stand.LocalEulerAngles();
        // One loop takes 3 seconds, 1.5 out to y = 360 and 1.5 back to the starting angles, so
        // each repeat begins where the last ended. It loops without end, and the link ties it to
        // the preview's object.
        _swing = Engine::Tweens::NewSequence()
                     .Append(Engine::Tweens::LocalRotate(stand, {start.x, 360, start.z}, TIME_ROTATE)
                                 .SetEase(Engine::Tweens::Ease::Linear))
                     .Append(Engine::Tweens::LocalRotate(stand, start, TIME_ROTATE).SetEase(Engine::Tweens::Ease::Linear))
                     .SetLoops(-1)
                     .SetLink(preview->GetGameObject());
    }

    const Skin::ENUM_SKIN worn = SaveData::SelectedSkin();
    // Set before CheckState subscribes, so an event from the button of the skin already worn
    // returns early in OnSelected and saves nothing. With no match, m_Selected stays empty.
    for (const auto& handle : m_ListButton)
        if (SkinSelectButton* button = handle.Get(); button && button->Skin() == worn) m_Selected = button;
    CheckState();

    if (BonusRVButton* bonus = m_BonusRV.Get())
        bonus->RxRewarded().Subscribe([this] { CheckState(); }).AddTo(Disposables());
}

void SkinSelectSceneConductor::CheckState() {
    for (const auto& handle : m_ListButton) {
        SkinSelectButton* button = handle.Get();
        if (!button) continue;
        // The stored pointers are only compared here, never dereferenced. Without this test, each
        // later CheckState would add another subscription and one purchase would run OnBought
        // several times.
        if (std::find(m_Listened.begin(), m_Listened.end(), button) == m_Listened.end()) {
            m_Listened.push_back(button);
            // Subscribed before the button's own CheckState below, so an event raised during that
            // first check is heard.
            button->RxSelected().Subscribe([this](SkinSelectButton* b) { OnSelected(b); }).AddTo(Disposables());
            button->RxBought().Subscribe([this](SkinSelectButton* b) { OnBought(b); }).AddTo(Disposables());
        }
        button->CheckState();
    }
}

void SkinSelectSceneConductor::OnSelected(SkinSelectButton* pButton) {
    if (pButton == m_Selected.Get()) return;
    // Read before m_Selected is overwritten; null when nothing was selected yet.
    SkinSelectButton* old = m_Selected.Get();
    m_Selected = pButton;
    SaveData::SetSelectedSkin(pButton->Skin());  // its owner set the ownership bit first
    (void)SaveData::Flush();
    if (Skin::PlayerSkinManager* preview = m_MgrPlayerUnit.Get()) preview->SetSelectedSkin(pButton->Skin());
    // Comes last, when m_Selected and the saved skin both already name the new button.
    if (old) old->CheckState();
}

void SkinSelectSceneConductor::OnBought(SkinSelectButton* pButton) {
    for (const auto& handle : m_ListButton) {
        SkinSelectButton* button = handle.Get();
        // Skips the bought button itself and those whose condition is not CONDITION_BLOOD.
        if (button && button != pButton &&
            Skin::SkinConditionManager::GetConditionBySkin(button->Skin()) == Skin::ENUM_CONDITION::CONDITION_BLOOD)
            button->CheckState();
    }
}

}  // namespace Zumbra::UI
