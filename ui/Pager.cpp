// Pager: the count of pages, and the wiring of the dots and arrows to the scroll view.
#include "ui/Pager.h"

#include "engine/scene/GameObject.h"

namespace Zumbra::UI {

// Counts the content's direct children whose own active flag is set, whereas MovePage limits by
// content width. The two must agree: three active pages of 1080 need a content 3240 wide, or the
// last dot cannot be reached.
int Pager::CountPages(const PageScrollRect& scrollRect) {
    const Engine::RectTransform* content = scrollRect.Content();
    if (!content) return 0;
    int pages = 0;
    for (const Engine::Transform* child : content->GetGameObject().GetTransform().Children())
        if (child->GetGameObject().ActiveSelf()) ++pages;
    return pages;
}

void Pager::Start() {
    PageScrollRect* view = scrollRect.Get();
    PageIndicator* dots = indicator.Get();
    if (!view) return;
    // Counted once, so pages added or shown later get no dot.
    const int pages = CountPages(*view);
    if (pages < 2) {
        view->SetEnabled(false);
        if (dots) dots->GetGameObject().SetActive(false);
        return;
    }
    if (!dots) return;
    // The dots must exist before the first page change arrives. From then on an arrow click moves
    // the view, and the view's page stream, not the click, recolours the dots.
    dots->Init(pages);
    view->OnPageChangedAsObservable()
        .Subscribe([dots = Engine::Handle<PageIndicator>(dots)](int page) {
            if (dots) dots->SetPage(page);
        })
        .AddTo(Disposables());
    const Engine::Handle<PageScrollRect> target(view);
    dots->OnLeftArrowClickAsObservable()
        .Subscribe([target](Engine::Rx::Unit) {
            if (target) target->MovePrev();
        })
        .AddTo(Disposables());
    dots->OnRightArrowClickAsObservable()
        .Subscribe([target](Engine::Rx::Unit) {
            if (target) target->MoveNext();
        })
        .AddTo(Disposables());
}

}  // namespace Zumbra::UI
