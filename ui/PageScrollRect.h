// PageScrollRect: a horizontal scroll view of pages of equal width that snaps to a page when the
// finger lets go. A slow drag goes to the nearest page; a flick (the last step of the drag is 5
// pixels or more and the nearest page is still the one it started on) goes one page in the
// direction of the flick. A move takes 0.2 s; drags and further moves are ignored while it runs, and
// OnPageChangedAsObservable tells the new page as the move starts.
//
// Page i is shown when the content's anchored x is -pageWidth * i; the page width is the width
// (size delta) of the scroll view's own rect when it is created. A width of 0, or a content with no
// pages, never divides: everything reads as page 0. Owned by its game object. Main thread only.
#pragma once

#include "engine/rx/Subject.h"
#include "engine/ui/ScrollRect.h"

namespace Zumbra::UI {

class PageScrollRect : public Engine::ScrollRect {
public:
    static constexpr float FlickPixels = 5;
    static constexpr float MoveSeconds = 0.2f;

    PageScrollRect() = default;
    // A clone has a stream of its own, with no subscribers, and is idle on page 0.
    PageScrollRect(const PageScrollRect& other) : ScrollRect(other), _pageWidth(other._pageWidth) {}

    void MovePage(int pageIndex);
    void MoveNext() { MovePage(_prevPageIndex + 1); }
    void MovePrev() { MovePage(_prevPageIndex - 1); }

    // The content's width over the page width, to the nearest whole number (halves to even); 0
    // when the page width is 0.
    int CalcPageNum() const;
    int PageIndex() const { return _prevPageIndex; }
    bool Moving() const { return _moving; }
    float PageWidth() const { return _pageWidth; }
    Engine::Rx::Observable<int> OnPageChangedAsObservable() const { return _onPageChanged.AsObservable(); }

    void OnBeginDrag(const Engine::PointerEventData& e) override;
    void OnDrag(const Engine::PointerEventData& e) override;
    void OnEndDrag(const Engine::PointerEventData& e) override;

protected:
    void OnCreate() override;

private:
    float _pageWidth = 0;
    int _prevPageIndex = 0;
    bool _moving = false;
    bool _ignoredDrag = false;  // a drag that began during a move, heard no further
    Engine::Rx::Subject<int> _onPageChanged;
};

}  // namespace Zumbra::UI
