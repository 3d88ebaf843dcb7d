// SkinSelectSceneConductor: runs the wardrobe: Back to the main scene, the preview's swing, and the
// skin buttons: the one that becomes selected is stored as the worn skin and shown on the preview
// (the one before it turns selectable again); a purchase re-checks the other price tags, a paid
// bonus re-checks them all. Each button is listened to once, however often CheckState runs. Wired
// by the layout (SkinSelectLayout); starts at its Start, after the buttons. A component; its
// subscriptions and the swing end with it. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "ui/skins/BonusRVButton.h"
#include "ui/skins/PlayerSkinManager.h"
#include "ui/skins/SkinSelectButton.h"

namespace Zumbra::UI {

class SkinSelectSceneConductor : public Engine::Component {
public:
    static constexpr float TIME_ROTATE = 1.5f;  // seconds per half of the preview's swing

    Engine::Handle<Engine::Button> m_Back;
    Engine::Handle<Skin::PlayerSkinManager> m_MgrPlayerUnit;
    std::vector<Engine::Handle<SkinSelectButton>> m_ListButton;
    Engine::Handle<BonusRVButton> m_BonusRV;

    SkinSelectButton* Selected() const { return m_Selected.Get(); }
    void CheckState();

protected:
    void Start() override;

private:
    void OnSelected(SkinSelectButton* pButton);
    void OnBought(SkinSelectButton* pButton);

    Engine::Handle<SkinSelectButton> m_Selected;
    std::vector<const SkinSelectButton*> m_Listened;
    Engine::Tweens::Sequence _swing;
};

}  // namespace Zumbra::UI
