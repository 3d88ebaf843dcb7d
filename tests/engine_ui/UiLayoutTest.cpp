// Laying out a screen: anchors, pivots, sizes and scales in canvas units, and the letterbox that
// fits the 1080 x 1920 canvas into any window.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine_ui/UiFixture.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

// The first screen: a full-screen background and a button in the bottom-right corner.
TEST(UiLayoutTest, BackgroundFillsTheCanvasAndACornerButtonStaysInItsCorner) {
    UiFixture ui;
    auto& background = GameObject::Create("Background", &ui.canvasObject->GetTransform());
    background.AddComponent<RectTransform>().StretchToParent();
    auto& button = ui.Widget("Button", {1, 0}, {200, 100}, {-20, 20});

    ExpectRect(background.GetComponent<RectTransform>()->WorldRect(), 0, 0, 1080, 1920);
    ExpectRect(button.GetComponent<RectTransform>()->WorldRect(), 860, 20, 200, 100);
    EXPECT_EQ(button.GetComponent<RectTransform>()->AnchoredPosition(), Vector2(-20, 20));
    // World positions under a root canvas are canvas units: the pivot is the bottom-right corner.
    EXPECT_NEAR(button.GetTransform().Position().x, 1060, 1e-3f);
    EXPECT_NEAR(button.GetTransform().Position().y, 20, 1e-3f);
}

TEST(UiLayoutTest, TheCanvasIsLetterboxedIntoWideAndTallWindows) {
    struct Case {
        Vector2 screen;
        float scale;
        Vector2 offset;
    };
    for (const Case& c : {Case{{1920, 1080}, 0.5625f, {656.25f, 0}},  // bars left and right
                          Case{{1080, 2400}, 1.0f, {0, 240}},         // bars top and bottom
                          Case{{540, 960}, 0.5f, {0, 0}}}) {          // the default window: no bars
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        UiFixture ui(c.screen);
        auto& background = GameObject::Create("Background", &ui.canvasObject->GetTransform());
        background.AddComponent<RectTransform>().StretchToParent();
        auto& button = ui.Widget("Button", {1, 0}, {200, 100}, {-20, 20});

        ExpectRect(background.GetComponent<RectTransform>()->ScreenRect(), c.offset.x, c.offset.y,
                   1080 * c.scale, 1920 * c.scale);
        const Rect b = button.GetComponent<RectTransform>()->ScreenRect();
        const Vector2 areaCorner = c.offset + Vector2(1080 * c.scale, 0);
        EXPECT_NEAR(b.Max().x, areaCorner.x - 20 * c.scale, 1e-3f);
        EXPECT_NEAR(b.y, areaCorner.y + 20 * c.scale, 1e-3f);
        EXPECT_NEAR(b.width, 200 * c.scale, 1e-3f);
        const Vector2 back = ui.canvas->ScreenToCanvas(ui.canvas->CanvasToScreen({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-3f);
    }
    EXPECT_EQ(Canvas::Fit({0, 0}).scale, 1.0f) << "a window with no size yet maps one to one";
}

TEST(UiLayoutTest, StretchInsetsPivotAndScale) {
    UiFixture ui;
    auto& panel = GameObject::Create("Panel", &ui.canvasObject->GetTransform());
    auto& panelRect = panel.AddComponent<RectTransform>();
    panelRect.StretchToParent(40, 100, 60, 200);
    ExpectRect(panelRect.WorldRect(), 40, 100, 980, 1620);

    // Anchors spanning the middle third of the panel's width, a fixed height at its top.
    auto& bar = GameObject::Create("Bar", &panel.GetTransform());
    auto& barRect = bar.AddComponent<RectTransform>();
    barRect.SetAnchors({1.0f / 3, 1}, {2.0f / 3, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, 50});
    barRect.SetAnchoredPosition({0, -10});
    ExpectRect(barRect.WorldRect(), 40 + 980.0f / 3, 100 + 1620 - 10 - 50, 980.0f / 3, 50);

    // A scale grows the rect about its pivot (the top centre) and carries its children along.
    auto& dot = ui.Widget("Dot", {0, 0}, {10, 10}, {0, 0}, &bar.GetTransform());
    bar.GetTransform().SetLocalScale({2, 2, 1});
    const Rect scaled = barRect.WorldRect();
    EXPECT_NEAR(scaled.width, 2 * 980.0f / 3, 1e-3f);
    EXPECT_NEAR(scaled.Max().y, 1710, 1e-3f) << "the pivot at the top stays put";
    const Rect dotScaled = dot.GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(dotScaled.width, 20, 1e-3f);
    EXPECT_NEAR(dotScaled.x, scaled.x, 1e-3f) << "the child stays at the bar's bottom-left corner";
    EXPECT_NEAR(dotScaled.y, scaled.y, 1e-3f);
}

// Screens are built in code in any order: a child placed before its parent is sized keeps its
// anchored position, and moving the Transform (as tweens do) moves the rect.
TEST(UiLayoutTest, ChildrenKeepTheirAnchorsWhenTheParentChangesAndFollowTheirTransform) {
    UiFixture ui;
    auto& panel = ui.Widget("Panel", {0.5f, 0.5f}, {100, 100});
    auto& corner = GameObject::Create("Corner", &panel.GetTransform());
    auto& cornerRect = corner.AddComponent<RectTransform>();
    cornerRect.SetPoint({0, 1}, {20, 20}, {5, -5});
    ExpectRect(cornerRect.WorldRect(), 490 + 5, 1010 - 5 - 20, 20, 20);

    auto& panelRect = *panel.GetComponent<RectTransform>();
    panelRect.SetSizeDelta({400, 300});
    panelRect.SetPivot({0, 0});
    ExpectRect(panelRect.WorldRect(), 540, 960, 400, 300);
    ExpectRect(cornerRect.WorldRect(), 540 + 5, 960 + 300 - 5 - 20, 20, 20);
    EXPECT_EQ(cornerRect.AnchoredPosition(), Vector2(5, -5));

    corner.GetTransform().SetLocalPosition(corner.GetTransform().LocalPosition() + Vector3(30, 0, 0));
    EXPECT_EQ(cornerRect.AnchoredPosition(), Vector2(35, -5));
    cornerRect.SetSizeWithCurrentAnchors(0, 64);
    EXPECT_NEAR(cornerRect.WorldRect().width, 64, 1e-3f);

    // A clone keeps the placement it was cloned with, under another parent too.
    GameObject& copy = Instantiate(corner, &panel.GetTransform());
    ExpectRect(copy.GetComponent<RectTransform>()->WorldRect(), 540 + 35, 960 + 300 - 5 - 20, 64, 20);
}

TEST(UiLayoutTest, ImageFillAmountStaysBetweenZeroAndOne) {
    UiFixture ui;
    auto& image = ui.Widget("Gauge", {0.5f, 0.5f}, {10, 10}).AddComponent<Image>();
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.FillAmount(), out) << in;
    }
}
