// PlayerUnitSkinLoader: dresses a unit in the skin the player selected: at the first value of the
// saved SelectedSkin and every change (read once a frame for all the units together), puts the model at
// "Skins/<name>" under the unit as its Skin, loaded through the unit's asset loader. A skin with no
// model is logged once (naming the address) and the unit wears the default model instead, so a
// unit is never left unseen. Not the finale's looks (PlayerUnitAnimation, PlayerUnitMeshBaker).
// A component on the unit's root, owned by it; main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ENUM_SKIN.h"
#include "engine/rx/Watch.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

class PlayerUnitSkinLoader : public Engine::Component {
public:
    static constexpr const char* DefaultAddress = "Skins/Default";

    PlayerUnitSkinLoader();
    // A clone wears the copy of its source's Skin (it is not loaded again while the selection is the
    // same) and shares its source's record of skins already reported missing.
    PlayerUnitSkinLoader(const PlayerUnitSkinLoader& other);

    // The instance of the skin model, a child of the unit; nullptr before the first load, or when
    // not even the default model could be read.
    Engine::GameObject* Skin() const { return _skin.Get(); }
    bool IsLoaded() const { return Skin() != nullptr; }
    // The selection the current Skin was loaded for, and the address it was loaded from (the
    // default model's when the selection has none).
    Skin::ENUM_SKIN LoadedSkin() const { return _loadedFor; }
    const std::string& LoadedAddress() const { return _loadedAddress; }

    // Replaces Skin with the model of the saved selection, now.
    void Load();

protected:
    void OnCreate() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnSelected(Skin::ENUM_SKIN skin);
    // Logs a skin address with no model the first time any unit of this template meets it.
    void ReportMissing(const std::string& address, const char* instead);

    Engine::Handle<Engine::GameObject> _skin;
    Skin::ENUM_SKIN _loadedFor = Skin::ENUM_SKIN::SKIN_DEFAULT;
    std::string _loadedAddress;
    // Addresses already reported, shared by a template and all its clones (the scene's units).
    std::shared_ptr<std::vector<std::string>> _reported;
    // The one watch of the selection that every living loader listens to.
    std::shared_ptr<Engine::Rx::SharedWatch<Skin::ENUM_SKIN>> _watch;
};

}  // namespace Zumbra::Game
