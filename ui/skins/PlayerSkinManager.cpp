// PlayerSkinManager: one skin model shown at a time, each loaded once.
#include "ui/skins/PlayerSkinManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/AddressableResourcesLoader.h"
#include "core/SaveData.h"
#include "core/SceneObjectExtensions.h"
#include "engine/assets/ObjectTemplate.h"
#include "skin/SkinConditionManager.h"

namespace Zumbra::Skin {

void PlayerSkinManager::OnCreate() {
    SceneObjectExtensions::GetOrAddComponent<AddressableResourcesLoader>(GetGameObject());
    // Subscribed before the saved skin is set below, so that value goes through ChangeSkin like
    // the later ones.
    m_SelectedSkin.Subscribe([this](const ENUM_SKIN& skin) { ChangeSkin(skin); }).AddTo(Disposables());
    SetSelectedSkin(SaveData::SelectedSkin());
}

// One pass hides the other models and finds the wanted one. A handle whose model is gone gives
// null and is skipped, so that skin counts as not loaded and is loaded again.
void PlayerSkinManager::ChangeSkin(ENUM_SKIN pSkin) {
    PlayerSkin* shown = nullptr;
    for (const Engine::Handle<PlayerSkin>& handle : m_List) {
        PlayerSkin* skin = handle.Get();
        if (!skin) continue;
        if (skin->Skin() == pSkin) {
            shown = skin;
        } else {
            skin->Inactivate();
        }
    }
    if (shown) {
        shown->Activate();
    } else {
        LoadSkin(pSkin);
    }
}

PlayerSkin* PlayerSkinManager::LoadSkin(ENUM_SKIN pSkin) {
    auto& loader = SceneObjectExtensions::GetOrAddComponent<AddressableResourcesLoader>(GetGameObject());
    const std::string address = SkinConditionManager::GetSkinAddress(pSkin);
    std::shared_ptr<const Engine::ObjectTemplate> model = loader.Load<Engine::ObjectTemplate>(address);
    if (!model) {
        // m_Missing limits the log, not the loading: a later switch to this skin tries the address
        // again.
        if (std::find(m_Missing.begin(), m_Missing.end(), pSkin) == m_Missing.end()) {
            m_Missing.push_back(pSkin);
            spdlog::error("Content: {}: no skin model there; the preview shows nothing", address);
        }
        return nullptr;
    }
    Engine::GameObject& object = model->Instantiate(&GetTransform());
    PlayerSkin* skin = object.GetComponent<PlayerSkin>();
    if (!skin) skin = &object.AddComponent<PlayerSkin>();
    // Written even when the model brings its own PlayerSkin, because ChangeSkin and
    // GetSelectedPlayerSkin find a model by this value.
    skin->m_Skin = pSkin;
    // An animator already wired in the model is kept; otherwise the one on the root object is
    // taken, if there is one.
    if (!skin->m_Animator.Get()) skin->m_Animator = object.GetComponent<Engine::Animator>();
    skin->Activate();
    m_List.emplace_back(skin);
    return skin;
}

// Searches for the selected value instead of remembering the last model shown, so a skin whose
// model failed to load gives nullptr and not the model hidden before it.
PlayerSkin* PlayerSkinManager::GetSelectedPlayerSkin() const {
    const ENUM_SKIN selected = GetSelectedSkin();
    for (const Engine::Handle<PlayerSkin>& handle : m_List)
        if (PlayerSkin* skin = handle.Get(); skin && skin->Skin() == selected) return skin;
    return nullptr;
}

Engine::Animator* PlayerSkinManager::GetSelectedSkinAnimator() const {
    PlayerSkin* skin = GetSelectedPlayerSkin();
    return skin ? skin->Animator() : nullptr;
}

}  // namespace Zumbra::Skin
