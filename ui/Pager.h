// Pager: joins a PageScrollRect and a PageIndicator when it starts. The pages are the content's
// direct children that are active themselves; with fewer than two the scroll view is switched off
// and the indicator hidden, else the dots follow the page and the arrows move it. The subscriptions
// end with the Pager. Owned by its game object. Main thread only.
#pragma once

#include <utility>

#include "engine/scene/Component.h"
#include "engine/ui/WidgetRef.h"
#include "ui/PageIndicator.h"
#include "ui/PageScrollRect.h"

namespace Zumbra::UI {

struct PagerSettings {
    Engine::WidgetRef<PageScrollRect> scrollRect;
    Engine::WidgetRef<PageIndicator> indicator;
};

class Pager : public Engine::Component, public PagerSettings {
public:
    Pager() = default;
    explicit Pager(PagerSettings settings) : PagerSettings(std::move(settings)) {}
    // The content's direct children whose own active flag is set.
    static int CountPages(const PageScrollRect& scrollRect);

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        scrollRect.Remap(map);
        indicator.Remap(map);
    }
};

}  // namespace Zumbra::UI
