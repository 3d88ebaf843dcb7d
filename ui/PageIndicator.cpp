// PageIndicator: the dots made from the template, their colours and the arrows.
#include "ui/PageIndicator.h"

#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventTrigger.h"

namespace Zumbra::UI {

using Engine::GameObject;

// The dots need no remapping, since the copy constructor leaves their list empty.
void PageIndicator::RemapReferences(const Engine::CloneMap& map) {
    leftArrow.Remap(map);
    rightArrow.Remap(map);
    dotTemplate.Remap(map);
}

Engine::Rx::Observable<Engine::Rx::Unit> PageIndicator::ClicksOf(Engine::Graphic* arrow) {
    // Nothing in this class sends on this subject, so a caller can subscribe without testing
    // whether the arrow exists.
    if (!arrow) return _never.AsObservable();
    GameObject& object = arrow->GetGameObject();
    auto* trigger = object.GetComponent<Engine::PointerEventTrigger>();
    if (!trigger) trigger = &object.AddComponent<Engine::PointerEventTrigger>();
    return trigger->OnPointerClickAsObservable().AsUnit();
}

void PageIndicator::Init(int pageNum) {
    // Dots from an earlier Init go first, so a repeated call does not add a second row. A dot
    // already destroyed reads empty and is passed over.
    for (const auto& dot : _dots)
        if (Engine::Image* image = dot.Get()) Engine::Destroy(image->GetGameObject());
    _dots.clear();
    if (Engine::Image* templateDot = dotTemplate.Get()) {
        GameObject& source = templateDot->GetGameObject();
        // The template is switched on while it is copied, so that its clones come out active; an
        // earlier Init has left it hidden.
        source.SetActive(true);
        for (int i = 0; i < pageNum; ++i) {
            GameObject& dot = Engine::Instantiate(source, source.GetTransform().Parent());
            auto* image = dot.GetComponent<Engine::Image>();
            image->color = i == 0 ? currentDotColor : otherDotColor;
            if (auto* rect = dot.GetComponent<Engine::RectTransform>(); rect && dotSpacing != 0) {
                const Engine::Vector2 at = source.GetComponent<Engine::RectTransform>()->AnchoredPosition();
                // Centres the row on the template: three dots 40 apart shift by -40, 0 and 40, two
                // dots by -20 and 20.
                const float shift = (static_cast<float>(i) - static_cast<float>(pageNum - 1) * 0.5f) * dotSpacing;
                rect->SetAnchoredPosition({at.x + shift, at.y});
            }
            _dots.emplace_back(image);
        }
        source.SetActive(false);
    }
    // Page 0 is current after Init, so nothing lies to the left.
    if (Engine::Graphic* left = leftArrow.Get()) left->GetGameObject().SetActive(false);
}

// The page count is the number of dots, so Init has to come first. With three dots, index 2 hides
// the right arrow because 2 + 1 equals 3.
void PageIndicator::SetPage(int pageIndex) {
    for (std::size_t j = 0; j < _dots.size(); ++j)
        if (Engine::Image* dot = _dots[j].Get())
            dot->color = static_cast<int>(j) == pageIndex ? currentDotColor : otherDotColor;
    if (Engine::Graphic* left = leftArrow.Get()) left->GetGameObject().SetActive(pageIndex != 0);
    if (Engine::Graphic* right = rightArrow.Get())
        right->GetGameObject().SetActive(pageIndex + 1 != static_cast<int>(_dots.size()));
}

}  // namespace Zumbra::UI
