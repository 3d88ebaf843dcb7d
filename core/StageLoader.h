// StageLoader: puts the course of the level being played in the scene: the object template at
// "Stages/{0:000}" for PlayData.StageID, built under this object when the component starts.
// Not the course's logic: the gates, drops and hazards bring their own components. A component of
// the main scene. A stage that is missing or that the scene's check finds unplayable (no course
// to run along) is refused with its address, and the first stage is played in its place, so a
// level never goes on for ever.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Zumbra::Game {

class StageLoader : public Engine::Component {
public:
    // Why a built stage cannot be played, or empty when it can.
    using PlayableCheck = std::function<std::string(Engine::GameObject& stage)>;
    // Played in place of a refused stage.
    static constexpr const char* FallbackAddress = "Stages/001";

    StageLoader() = default;
    explicit StageLoader(PlayableCheck check) : _check(std::move(check)) {}

protected:
    void Start() override;

private:
    bool Build(const std::string& address);
    PlayableCheck _check;
};

}  // namespace Zumbra::Game
