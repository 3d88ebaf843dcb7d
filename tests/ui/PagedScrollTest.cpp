// The paged scroll view, its dots and arrows, and the safe-area fit, driven by the finger and the
// frame loop: a slow drag snaps to the nearest page and a flick to the next one; a move takes 0.2 s,
// tells its page at once and swallows arrows and drags while it runs; one page switches paging off;
// a page width of 0, no pages or a minimised window never divide by zero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "tests/engine_ui/ScrollFixture.h"
#include "tests/support/CaseNames.h"
#include "ui/Pager.h"
#include "ui/SafeAreaFitter.h"

using namespace Engine;
using Zumbra::UI::PageIndicator;
using Zumbra::UI::PageScrollRect;
using Zumbra::UI::Pager;

namespace {

constexpr Vector2 Centre{540, 960};
constexpr float Page = 800;
constexpr int MoveFrames = 13;  // 0.2 s at 60 frames a second, and the frame the move starts in

// A paged view with its indicator: arrows below the view, a row of dots, and the pages told.
struct PagedFixture : UiTest::ScrollFixture<PageScrollRect> {
    explicit PagedFixture(int pageCount = 3, int inactivePages = 0) : ScrollFixture(pageCount + inactivePages) {
        for (int i = 0; i < inactivePages; ++i) pages[static_cast<std::size_t>(pageCount + i)]->SetActive(false);
        GameObject& indicatorObject = Widget("Indicator", {0.5f, 0}, {1080, 300}, {0, 300});
        indicator = &indicatorObject.AddComponent<PageIndicator>();
        left = &Widget("Left", {0, 0.5f}, {100, 100}, {100, 0}, &indicatorObject.GetTransform()).AddComponent<Image>();
        right = &Widget("Right", {1, 0.5f}, {100, 100}, {-100, 0}, &indicatorObject.GetTransform()).AddComponent<Image>();
        GameObject& row = Widget("Dots", {0.5f, 0.5f}, {400, 50}, {0, 0}, &indicatorObject.GetTransform());
        indicator->dotTemplate = &Widget("Dot", {0.5f, 0.5f}, {30, 30}, {0, 0}, &row.GetTransform()).AddComponent<Image>();
        indicator->leftArrow = left;
        indicator->rightArrow = right;
        indicator->currentDotColor = {1, 1, 1, 1};
        indicator->otherDotColor = {0.5f, 0.5f, 0.5f, 1};
        viewObject->AddComponent<Pager>(Zumbra::UI::PagerSettings{view, indicator});
        told = view->OnPageChangedAsObservable().Subscribe([this](int page) { pagesTold.push_back(page); });
        runtime.RunFrames(1);  // the Pager starts
    }

    // The indicator spans y 300 to 600 of the canvas, the arrows at its ends.
    Vector2 LeftArrowPoint() const { return {150, 450}; }
    Vector2 RightArrowPoint() const { return {930, 450}; }
    // The dot coloured as current, or -1 when none or more than one is.
    int CurrentDot() const {
        int found = -1;
        for (std::size_t i = 0; i < indicator->Dots().size(); ++i)
            if (indicator->Dots()[i]->color == indicator->currentDotColor) {
                if (found >= 0) return -1;
                found = static_cast<int>(i);
            }
        return found;
    }
    void Settle() { runtime.RunFrames(MoveFrames); }

    PageIndicator* indicator = nullptr;
    Image* left = nullptr;
    Image* right = nullptr;
    std::vector<int> pagesTold;
    Rx::Subscription told;
};

struct DragCase {
    std::string name;
    int startPage;
    float stepX;  // canvas units (pixels) a frame; the last step decides a flick
    int steps;
    int expectedPage;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class PageDrag : public testing::TestWithParam<DragCase> {};

TEST_P(PageDrag, SnapsToThePageAndTellsItAsTheMoveStarts) {
    const DragCase& c = GetParam();
    PagedFixture ui(3);
    ui.view->MovePage(c.startPage);
    ui.Settle();
    ui.pagesTold.clear();

    ui.Drag(Centre, {c.stepX, 0}, c.steps);
    ASSERT_EQ(ui.pagesTold, std::vector<int>{c.expectedPage}) << "told once, at the release";
    EXPECT_TRUE(ui.view->Moving());
    EXPECT_EQ(ui.view->Velocity(), (Vector2{0, 0})) << "a snap leaves no inertia";
    ui.Settle();
    EXPECT_FALSE(ui.view->Moving());
    EXPECT_FLOAT_EQ(ui.ContentX(), -Page * static_cast<float>(c.expectedPage));
    EXPECT_EQ(ui.view->PageIndex(), c.expectedPage);
    EXPECT_EQ(ui.CurrentDot(), c.expectedPage);
}

// Two fifths of a page is 320 units: slowly in steps of 4, or in 8 steps of 40 (a flick).
INSTANTIATE_TEST_SUITE_P(
    Cases, PageDrag,
    testing::Values(DragCase{"SlowTwoFifthsLeftReturns", 0, -4, 80, 0},
                    DragCase{"FlickTwoFifthsLeftGoesNext", 0, -40, 8, 1},
                    DragCase{"SlowThreeFifthsLeftGoesToTheNearest", 0, -4, 120, 1},
                    DragCase{"FlickRightGoesBack", 2, 40, 8, 1},
                    DragCase{"StepOfFivePixelsIsAFlick", 0, -5, 30, 1},
                    DragCase{"StepOfFourPixelsIsNot", 0, -4, 30, 0},
                    DragCase{"FlickPastTheLastPageStaysOnIt", 2, -40, 8, 2},
                    DragCase{"FlickBeforeTheFirstPageStaysOnIt", 0, 40, 8, 0}),
    TestCases::ByName);

TEST(PagedScroll, ArrowsAndDragsDuringAMoveAreIgnored) {
    PagedFixture ui(3);
    EXPECT_FALSE(ui.left->GetGameObject().ActiveSelf()) << "no way back from the first page";
    EXPECT_TRUE(ui.right->GetGameObject().ActiveSelf());
    ui.Tap(ui.RightArrowPoint());
    ui.Tap(ui.RightArrowPoint());  // during the 0.2 s move
    ui.Drag(Centre, {-40, 0}, 3);  // so is a drag
    ui.Settle();
    EXPECT_EQ(ui.pagesTold, std::vector<int>{1});
    EXPECT_FLOAT_EQ(ui.ContentX(), -Page);
    EXPECT_TRUE(ui.left->GetGameObject().ActiveSelf());

    ui.Tap(ui.RightArrowPoint());
    ui.Settle();
    EXPECT_EQ(ui.view->PageIndex(), 2);
    EXPECT_FALSE(ui.right->GetGameObject().ActiveSelf()) << "no way on from the last page";
    EXPECT_EQ(ui.CurrentDot(), 2);
    ui.Tap(ui.LeftArrowPoint());
    ui.Settle();
    EXPECT_EQ(ui.pagesTold, (std::vector<int>{1, 2, 1}));
    EXPECT_FLOAT_EQ(ui.ContentX(), -Page);
}

TEST(PagedScroll, InactivePagesDoNotCountAndOnePageSwitchesPagingOff) {
    {
        PagedFixture three(3, 2);
        EXPECT_EQ(three.indicator->Dots().size(), 3u);
        EXPECT_EQ(three.CurrentDot(), 0);
    }
    PagedFixture one(1, 2);
    EXPECT_FALSE(one.view->Enabled());
    EXPECT_FALSE(one.indicator->GetGameObject().ActiveSelf()) << "no dots, no arrows";
    one.Drag(Centre, {-40, 0}, 10);
    one.Settle();
    EXPECT_FLOAT_EQ(one.ContentX(), 0);
    EXPECT_TRUE(one.pagesTold.empty());
}

TEST(PagedScroll, NoPageWidthOrNoPagesNeverDivides) {
    {  // a view of no width: every page reads as 0 and the content stays put
    UiTest::ScrollFixture<PageScrollRect> narrow(3, {0, 600});
    std::vector<int> told;
    auto subscription = narrow.view->OnPageChangedAsObservable().Subscribe([&](int p) { told.push_back(p); });
    EXPECT_EQ(narrow.view->CalcPageNum(), 0);
    narrow.view->MoveNext();
    narrow.runtime.RunFrames(MoveFrames);
    narrow.view->MovePage(2);
    narrow.runtime.RunFrames(MoveFrames);
    EXPECT_EQ(told, (std::vector<int>{0, 0}));
    EXPECT_TRUE(std::isfinite(narrow.ContentX()));
    EXPECT_FLOAT_EQ(narrow.ContentX(), 0);
    }
    // A content of no width: no pages, a move anywhere goes to page 0, a drag snaps back to it.
    UiTest::ScrollFixture<PageScrollRect> empty(0);
    EXPECT_EQ(empty.view->CalcPageNum(), 0);
    empty.view->MovePage(3);
    empty.runtime.RunFrames(MoveFrames);
    EXPECT_EQ(empty.view->PageIndex(), 0);
    empty.Drag(Centre, {-40, 0}, 8);
    empty.runtime.RunFrames(MoveFrames);
    EXPECT_FLOAT_EQ(empty.ContentX(), 0);
}

TEST(SafeAreaFitter, FitsOnTheFirstFrameAndWhenTheAreaChangesOnly) {
    UiTest::UiFixture ui({1000, 2000});
    GameObject& panel = ui.Widget("Panel", {0.5f, 0.5f}, {100, 100});
    auto& fitter = ui.canvasObject->AddComponent<SafeAreaFitter>();
    fitter.safeAreaContent = panel.GetComponent<RectTransform>();
    Application& app = ui.runtime.App();
    app.SetSafeAreaInsets({.left = 100, .top = 200, .right = 0, .bottom = 100});
    ui.runtime.RunFrames(1);
    auto* rect = panel.GetComponent<RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0.1f, 0.05f}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{1.0f, 0.9f}));
    EXPECT_EQ(fitter.LastSafeArea(), (Rect{100, 100, 900, 1700}));

    rect->SetAnchors({0, 0}, {1, 1});
    ui.runtime.RunFrames(2);
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0, 0})) << "the same area is not fitted again";

    app.SetScreenSize({0, 0});  // minimised
    ui.runtime.RunFrames(2);
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0, 0})) << "nothing to fit to, nothing divided";
    app.SetScreenSize({2000, 1000});  // back, and turned
    app.SetSafeAreaInsets({});
    ui.runtime.RunFrames(1);
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(fitter.LastSafeArea(), (Rect{0, 0, 2000, 1000}));
}

}  // namespace
