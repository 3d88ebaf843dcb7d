// AreaProgressPointUI: one look at a time.
#include "ui/AreaProgressPointUI.h"

namespace Zumbra::UI {

namespace {
// Switches a point between its look objects and reads the current look back from their active
// flags, so no separate type field exists that could disagree with the scene. Empty handles are
// skipped, so a point may lack a look.
void SetActive(const Engine::Handle<Engine::GameObject>& look, bool active) {
    if (Engine::GameObject* o = look.Get()) o->SetActive(active);
}
bool IsShown(const Engine::Handle<Engine::GameObject>& look) {
    const Engine::GameObject* o = look.Get();
    return o && o->ActiveSelf();
}
void Remap(Engine::Handle<Engine::GameObject>& look, const Engine::CloneMap& map) {
    if (Engine::GameObject* o = look.Get()) look = map.Map(o);
}
}  // namespace

void AreaProgressPointUI::Set(Type type) {
    SetActive(clear, type == Type::Cleared);
    SetActive(bonus, type == Type::Bonus);
    SetActive(inProgress, type == Type::InProgress);
    SetActive(boss, type == Type::Boss);
}

// Set leaves at most one look active; if several were, the first in this order would win.
AreaProgressPointUI::Type AreaProgressPointUI::Shown() const {
    if (IsShown(clear)) return Type::Cleared;
    if (IsShown(bonus)) return Type::Bonus;
    if (IsShown(inProgress)) return Type::InProgress;
    if (IsShown(boss)) return Type::Boss;
    return Type::Normal;
}

// A look handle added to the class needs a line here too, so that a cloned point switches its own
// children.
void AreaProgressPointUI::RemapReferences(const Engine::CloneMap& map) {
    Remap(clear, map);
    Remap(bonus, map);
    Remap(inProgress, map);
    Remap(boss, map);
}

}  // namespace Zumbra::UI
