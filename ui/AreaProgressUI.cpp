// AreaProgressUI: icons by background and the points of the area.
#include "ui/AreaProgressUI.h"

#include "core/AppConst.h"
#include "core/PlayData.h"
#include "engine/assets/Addressables.h"
#include "engine/ui/RectTransform.h"

namespace Zumbra::UI {

// Builds the strip once, in Start: the two icons come from the current background number, then one
// point is cloned per level and given its look from the playing level in PlayData. The template
// has to stay shown until the last clone is made. Nothing here runs again by itself when the level
// or background changes later.
std::string AreaProgressUI::AreaIcon(int backgroundId) {
    return Engine::Addressables::FormatAddress(AreaIconAddress, backgroundId);
}

void AreaProgressUI::Start() {
    InitAreaIcon();
    for (int index = 0; index < AppConst::AreaMax(); ++index)
        CreatePoint(index);
    // Hidden only after the loop, because CreatePoint copies the template and does not show the
    // copy itself.
    if (AreaProgressPointUI* prefab = pointPrefab.Get()) prefab->Hide();
}

void AreaProgressUI::InitAreaIcon() {
    const int background = PlayData::Instance().BackgroundID();
    // With a maximum of 20, background 19 gives 20, and 20 wraps to 1.
    const int next = background + 1 > AppConst::BackgroundMax() ? 1 : background + 1;
    if (Engine::Image* icon = currentAreaIcon.Get()) icon->SetSprite(AreaIcon(background));
    if (Engine::Image* icon = nextAreaIcon.Get()) icon->SetSprite(AreaIcon(next));
}

void AreaProgressUI::CreatePoint(int index) {
    AreaProgressPointUI* prefab = pointPrefab.Get();
    const int areaMax = AppConst::AreaMax();
    // An area size below 1 would also make the modulo below divide by zero.
    if (!prefab || areaMax < 1) return;
    Engine::GameObject& clone = Engine::Instantiate(prefab->GetGameObject(), &GetTransform());
    clone.SetName("Point" + std::to_string(index));
    auto* point = clone.GetComponent<AreaProgressPointUI>();
    if (!point) return;
    _points.emplace_back(point);

    if (auto* rect = clone.GetComponent<Engine::RectTransform>()) {
        const Engine::Vector2 at = rect->AnchoredPosition();
        // Centres the row: with 5 points and a spacing of 120, the offsets are -240, -120, 0, 120
        // and 240.
        const float offset =
            (static_cast<float>(index) - static_cast<float>(areaMax - 1) * 0.5f) * pointSpacing;
        rect->SetAnchoredPosition({at.x + offset, at.y});
    }

    const int level = PlayData::Instance().PlayingLevel;
    // Levels count from 1. With 5 per area, level 7 gives index 1; the second modulo keeps level 0
    // from giving -1, and it yields 4.
    const int current = ((level - 1) % areaMax + areaMax) % areaMax;
    // Progress goes before the kind of level, so a bonus or boss level already passed shows as
    // cleared. A later level of neither kind gets no Set call and keeps the template's look.
    if (index == current)
        point->Set(AreaProgressPointUI::Type::InProgress);
    else if (index < current)
        point->Set(AreaProgressPointUI::Type::Cleared);
    else if (PlayData::CheckBonusLevelByAreaIndex(index))
        point->Set(AreaProgressPointUI::Type::Bonus);
    else if (PlayData::CheckBossLevelByAreaIndex(index))
        point->Set(AreaProgressPointUI::Type::Boss);
}

}  // namespace Zumbra::UI
