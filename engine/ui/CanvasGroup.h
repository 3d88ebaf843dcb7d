// CanvasGroup: fades and gates a whole UI subtree: its alpha multiplies the colours of every graphic
// on its object and below, `interactable` false makes the buttons and sliders below ignore the
// pointer, `blocksRaycasts` false lets touches pass through the subtree. Plain settings on its
// object; nested groups multiply. Main thread only.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;            // 0 to 1
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the enabled groups' alphas on `object` and its ancestors.
    static float AlphaOf(const GameObject& object);
    // False when an enabled group on `object` or above is not interactable.
    static bool InteractableAt(const GameObject& object);
    // False when an enabled group on `object` or above does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace Engine
