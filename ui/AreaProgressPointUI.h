// AreaProgressPointUI: one point of the area strip, one per level of the area; its look is one of
// four child objects (cleared, bonus, in progress, boss), or none of them for a normal level. Not
// the strip: AreaProgressUI clones a template of it per point. A screen part; main thread only.
#pragma once

#include <cstdint>

#include "engine/scene/GameObject.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class AreaProgressPointUI : public UiBase {
public:
    enum class Type : std::int32_t { Normal = 0, Cleared = 1, Bonus = 2, InProgress = 3, Boss = 4 };

    Engine::Handle<Engine::GameObject> clear;
    Engine::Handle<Engine::GameObject> bonus;
    Engine::Handle<Engine::GameObject> inProgress;
    Engine::Handle<Engine::GameObject> boss;

    // Shows the look of `type` and hides the other three.
    void Set(Type type);
    // The type whose look is shown (Normal when none is).
    Type Shown() const;

protected:
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Zumbra::UI
