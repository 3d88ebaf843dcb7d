// PlayerUnitSkinLoader: the selected skin's model on a unit, with the default model as fallback.
#include "game/PlayerUnitSkinLoader.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/AddressableResourcesLoader.h"
#include "core/SaveData.h"
#include "core/SceneObjectExtensions.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ObjectTemplate.h"
#include "skin/SkinConditionManager.h"

namespace Zumbra::Game {

PlayerUnitSkinLoader::PlayerUnitSkinLoader() : _reported(std::make_shared<std::vector<std::string>>()) {}

PlayerUnitSkinLoader::PlayerUnitSkinLoader(const PlayerUnitSkinLoader& other)
    : Component(other),
      _skin(other._skin),
      _loadedFor(other._loadedFor),
      _loadedAddress(other._loadedAddress),
      _reported(other._reported) {}

void PlayerUnitSkinLoader::RemapReferences(const Engine::CloneMap& map) {
    // The source's Skin was copied with the unit; anything else is not this unit's to wear.
    Engine::GameObject* source = _skin.GetUnchecked();
    Engine::GameObject* mine = source ? map.Map(source) : nullptr;
    _skin = mine != source ? mine : nullptr;
}

void PlayerUnitSkinLoader::OnCreate() {
    // The selection read once a frame, its changes told to every loader in the order they were
    // made (a swarm of 500 units reads the save once, not 500 times), and only after the saves changed.
    _watch = Engine::Rx::SharedWatch<Skin::ENUM_SKIN>::For<PlayerUnitSkinLoader>(
        Engine::Rx::Stamped(&SaveData::ChangeCount, &SaveData::SelectedSkin));
    OnSelected(SaveData::SelectedSkin());
    if (IsDestroyed()) return;
    _watch->Changed()
        .Subscribe([this](Skin::ENUM_SKIN skin) { OnSelected(skin); })
        .AddTo(Disposables());
}

void PlayerUnitSkinLoader::OnSelected(Skin::ENUM_SKIN skin) {
    if (IsLoaded() && skin == _loadedFor) return;  // a clone already wears its source's copy
    Load();
}

void PlayerUnitSkinLoader::ReportMissing(const std::string& address, const char* instead) {
    if (std::find(_reported->begin(), _reported->end(), address) != _reported->end()) return;
    _reported->push_back(address);
    spdlog::error("Content: {}: no skin model there; units wear {}", address, instead);
}

void PlayerUnitSkinLoader::Load() {
    if (Engine::GameObject* old = _skin.Get()) Engine::Destroy(*old);
    _skin = nullptr;
    _loadedFor = SaveData::SelectedSkin();
    auto& loader = SceneObjectExtensions::GetOrAddComponent<AddressableResourcesLoader>(GetGameObject());
    std::string address = Skin::SkinConditionManager::GetSkinAddress(_loadedFor);
    std::shared_ptr<const Engine::ObjectTemplate> model = loader.Load<Engine::ObjectTemplate>(address);
    if (!model && address != DefaultAddress) {
        ReportMissing(address, "the default model");
        address = DefaultAddress;
        model = loader.Load<Engine::ObjectTemplate>(address);
    }
    _loadedAddress = address;
    if (!model) {
        ReportMissing(address, "nothing: they fly unseen");
        return;
    }
    Engine::GameObject& skin = model->Instantiate(&GetTransform());
    skin.SetName("Skin");
    // A unit's flight and bite are for looks only: the swarm shares its clips' poses.
    if (auto* animator = skin.GetComponent<Engine::Animator>()) animator->SetSharedPoses(true);
    _skin = skin;
}

}  // namespace Zumbra::Game
