// PlayerSkinManager: the preview stand of the skin scenes: shows one skin model at a time under
// itself. It starts on the saved SelectedSkin and follows m_SelectedSkin; each skin's model is loaded
// from "Skins/<Name>" the first time it is shown and kept (hidden) while the stand lives, so
// switching back only shows it again. A skin without a model shows nothing and is logged once. Not
// the saves: whoever selects a skin stores it. A component owned by its object; main thread only.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "skin/EnumSkinReactiveProperty.h"
#include "ui/skins/PlayerSkin.h"

namespace Zumbra::Skin {

class PlayerSkinManager : public Engine::Component {
public:
    // Shows that skin (loading its model if it is new).
    void SetSelectedSkin(ENUM_SKIN pSkin) { m_SelectedSkin.SetValue(pSkin); }
    ENUM_SKIN GetSelectedSkin() const { return m_SelectedSkin.Value().value_or(ENUM_SKIN::SKIN_DEFAULT); }
    // The animator of the model shown now; nullptr when it is not loaded or has none.
    Engine::Animator* GetSelectedSkinAnimator() const;
    // The model shown now, or nullptr.
    PlayerSkin* GetSelectedPlayerSkin() const;
    // The models loaded so far, in load order.
    const std::vector<Engine::Handle<PlayerSkin>>& LoadedSkins() const { return m_List; }

protected:
    void OnCreate() override;

private:
    void ChangeSkin(ENUM_SKIN pSkin);
    PlayerSkin* LoadSkin(ENUM_SKIN pSkin);

    EnumSkinReactiveProperty m_SelectedSkin;
    std::vector<Engine::Handle<PlayerSkin>> m_List;
    std::vector<ENUM_SKIN> m_Missing;  // skins without a model, logged once each
};

}  // namespace Zumbra::Skin
