// LoadingSpinner: shows the turn of the loading icon. The UI does not draw rotations, so the dots
// under the icon are placed on a circle at the icon's angle each frame, the first bright and the
// rest fading behind it. Not the timing: LoadingScene turns the icon's transform. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace Zumbra::Loading {

class LoadingSpinner : public Engine::Component {
public:
    float radius = 70;                                // canvas units from the icon's centre
    float spacing = 28;                               // degrees between two dots
    std::vector<Engine::Handle<Engine::Image>> dots;  // children of the icon, brightest first

    // Places the dots at the icon's angle now (it also runs in every late update).
    void Place();

protected:
    void LateUpdate() override { Place(); }
};

}  // namespace Zumbra::Loading
