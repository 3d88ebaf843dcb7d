// AreaProgressUI: the strip of the current area: the area's icon and the next area's icon, and one
// point per level of the area (cleared, in progress, bonus, boss or normal). Built when it starts,
// from a point template that it then hides. Not a screen of its own: it sits on the title. Icons are
// sprites at "AreaIcons/{0:000}" by background number. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "ui/AreaProgressPointUI.h"

namespace Zumbra::UI {

class AreaProgressUI : public Engine::Component {
public:
    static constexpr const char* AreaIconAddress = "AreaIcons/{0:000}";

    Engine::Handle<AreaProgressPointUI> pointPrefab;  // the template, a child of the strip
    Engine::Handle<Engine::Image> currentAreaIcon;
    Engine::Handle<Engine::Image> nextAreaIcon;
    // Canvas units between the centres of two points; the points are centred on the template's place.
    float pointSpacing = 120;

    // The icons of this area's background and of the next (background 1 after the last).
    void InitAreaIcon();
    // Clones the template for the area's point `index` (from 0) and shows its look.
    void CreatePoint(int index);

    // The points made, in index order.
    const std::vector<Engine::Handle<AreaProgressPointUI>>& Points() const { return _points; }

    // The sprite address of a background's icon.
    static std::string AreaIcon(int backgroundId);

protected:
    void Start() override;

private:
    std::vector<Engine::Handle<AreaProgressPointUI>> _points;
};

}  // namespace Zumbra::UI
