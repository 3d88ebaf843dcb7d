// PageIndicator: a row of dots, one per page, the current page's dot in its own colour, and the
// arrows to the previous and next page, hidden at the first and last page. The dots are clones of a
// template dot made by Init, in the template's parent; the template stays hidden. The arrows are any
// graphics; their clicks come out as streams (the Pager turns them into page moves).
// Owned by its game object. Main thread only.
#pragma once

#include <utility>
#include <vector>

#include "engine/rx/Subject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetRef.h"

namespace Zumbra::UI {

struct PageIndicatorSettings {
    Engine::WidgetRef<Engine::Graphic> leftArrow, rightArrow;  // either may be left empty
    Engine::WidgetRef<Engine::Image> dotTemplate;              // its parent holds the row of dots
    Engine::Color currentDotColor{1, 1, 1, 1};
    Engine::Color otherDotColor{1, 1, 1, 0.4f};
    // Canvas units between the centres of two dots, laid out in a row centred on the template;
    // 0 leaves every dot where the template is.
    float dotSpacing = 0;
};

class PageIndicator : public Engine::Component, public PageIndicatorSettings {
public:
    PageIndicator() = default;
    explicit PageIndicator(PageIndicatorSettings settings) : PageIndicatorSettings(std::move(settings)) {}
    // A clone has no dots until its Init.
    PageIndicator(const PageIndicator& other) : Component(other), PageIndicatorSettings(other) {}

    // Makes `pageNum` dots (any made before are removed), the first one current; hides the template
    // and the left arrow. A negative count makes none.
    void Init(int pageNum);
    // Colours the dots for `pageIndex` and shows the arrows that lead somewhere.
    void SetPage(int pageIndex);
    const std::vector<Engine::Handle<Engine::Image>>& Dots() const { return _dots; }

    // The pointer's clicks on an arrow (a trigger is added to its object when it has none); an empty
    // arrow never clicks.
    Engine::Rx::Observable<Engine::Rx::Unit> OnLeftArrowClickAsObservable() { return ClicksOf(leftArrow.Get()); }
    Engine::Rx::Observable<Engine::Rx::Unit> OnRightArrowClickAsObservable() { return ClicksOf(rightArrow.Get()); }

protected:
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Rx::Observable<Engine::Rx::Unit> ClicksOf(Engine::Graphic* arrow);

    std::vector<Engine::Handle<Engine::Image>> _dots;  // a destroyed dot reads empty
    Engine::Rx::Subject<Engine::Rx::Unit> _never;
};

}  // namespace Zumbra::UI
