// PageScrollRect: the snap to a page after a drag, and the page moves.
#include "ui/PageScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Zumbra::UI {

void PageScrollRect::OnCreate() {
    if (const auto* rect = GetGameObject().GetComponent<Engine::RectTransform>()) _pageWidth = rect->SizeDelta().x;
}

int PageScrollRect::CalcPageNum() const {
    const Engine::RectTransform* content = Content();
    // Written as a negated test so that a NaN width is refused along with zero and negative ones.
    if (!content || !(_pageWidth > 0)) return 0;
    const float pages = std::nearbyint(content->SizeDelta().x / _pageWidth);  // halves to even
    // Limited before the cast, because converting a float that does not fit in an int is
    // undefined. A content 2700 wide with pages of 1080 gives 2.5, which rounds to 2.
    return std::isfinite(pages) ? static_cast<int>(std::clamp(pages, 0.0f, 1e6f)) : 0;
}

void PageScrollRect::MovePage(int pageIndex) {
    if (_moving) return;
    Engine::RectTransform* content = Content();
    if (!content) return;
    _moving = true;
    // With three pages, a request for 3 ends at 2 and one for -1 at 0; the move still runs and is
    // still announced.
    pageIndex = std::clamp(pageIndex, 0, std::max(0, CalcPageNum() - 1));
    Engine::Handle<Engine::RectTransform> target(content);
    // The callbacks hold a handle, so they do nothing once the content is gone; OnComplete holds a
    // plain this, hence the link to this game object.
    Engine::Tweens::To([target] { return target ? target->AnchoredPosition().x : 0.0f; },
                       [target](float x) {
                           if (target) target->SetAnchoredPosition({x, target->AnchoredPosition().y});
                       },
                       -_pageWidth * static_cast<float>(pageIndex), MoveSeconds)
        .SetLink(GetGameObject())
        .OnComplete([this] { _moving = false; });
    // Stored before the announcement, so a subscriber that asks for PageIndex gets the new page.
    _prevPageIndex = pageIndex;
    _onPageChanged.OnNext(pageIndex);
}

void PageScrollRect::OnBeginDrag(const Engine::PointerEventData& e) {
    // Remembered for the whole drag, since the move may finish while the finger is still down and
    // the base class never saw this drag begin.
    _ignoredDrag = _moving;
    if (!_ignoredDrag) ScrollRect::OnBeginDrag(e);
}

void PageScrollRect::OnDrag(const Engine::PointerEventData& e) {
    if (!_ignoredDrag) ScrollRect::OnDrag(e);
}

void PageScrollRect::OnEndDrag(const Engine::PointerEventData& e) {
    if (_moving || _ignoredDrag) {
        _ignoredDrag = false;
        return;
    }
    ScrollRect::OnEndDrag(e);
    // Leftover scroll speed would work against the tween that MovePage starts.
    StopMovement();
    const Engine::RectTransform* content = Content();
    if (!content) return;
    int target = 0;
    if (_pageWidth > 0) {
        const float nearest = std::nearbyint(-content->AnchoredPosition().x / _pageWidth);  // halves to even
        target = std::isfinite(nearest) ? static_cast<int>(std::clamp(nearest, -1e6f, 1e6f)) : 0;
    }
    const float step = LastPointerStep(e).x;
    // From page 1, a last step of +8 goes to page 0 and one of -8 to page 2. MovePage limits the
    // result at either end.
    if (target == _prevPageIndex && std::abs(step) >= FlickPixels) target -= step > 0 ? 1 : -1;
    MovePage(target);
}

}  // namespace Zumbra::UI
