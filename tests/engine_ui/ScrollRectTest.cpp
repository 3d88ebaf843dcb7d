// The scroll view under the finger: the content follows a drag along the scrolling axis only and
// never leaves the viewport's edges; after a fast release it glides, slows and stops, and a press
// stops it; a drag that begins on a button in the content scrolls without clicking it; what the
// viewport's mask clips away cannot be touched.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine_ui/ScrollFixture.h"

using namespace Engine;

namespace {

using ScrollFixture = UiTest::ScrollFixture<ScrollRect>;
constexpr Vector2 Centre{540, 960};

TEST(ScrollRect, ContentFollowsTheDragAlongItsAxisWithinTheViewport) {
    ScrollFixture ui(3);
    ui.view->inertia = false;
    ui.Down(Centre);
    ui.MoveTo(Centre + Vector2{-20, 0});  // past the drag threshold: the drag begins here
    ui.MoveTo(Centre + Vector2{-220, 90});
    EXPECT_FLOAT_EQ(ui.ContentX(), -200);
    EXPECT_FLOAT_EQ(ui.content->AnchoredPosition().y, 0) << "a horizontal view does not move up";
    ui.MoveTo(Centre + Vector2{-5000, 0});
    EXPECT_FLOAT_EQ(ui.ContentX(), -1600) << "the last page's right edge stops at the viewport's";
    ui.MoveTo(Centre + Vector2{3000, 0});
    EXPECT_FLOAT_EQ(ui.ContentX(), 0) << "the first page's left edge stops at the viewport's";
    ui.Up(Centre + Vector2{3000, 0});
    ui.runtime.RunFrames(5);
    EXPECT_FLOAT_EQ(ui.ContentX(), 0);
}

TEST(ScrollRect, AFastReleaseGlidesSlowsAndStopsAndAPressStopsIt) {
    ScrollFixture ui(6);
    ui.Drag(Centre + Vector2{300, 0}, {-30, 0}, 10);
    const float released = ui.ContentX();
    ASSERT_LT(ui.view->Velocity().x, 0);
    ui.runtime.RunFrames(1);
    const float firstStep = released - ui.ContentX();
    EXPECT_GT(firstStep, 0) << "the content glides on after the release";
    ui.runtime.RunFrames(10);
    const float later = ui.ContentX();
    ui.runtime.RunFrames(1);
    EXPECT_LT(later - ui.ContentX(), firstStep) << "and slows down";
    ui.runtime.RunFrames(600);
    EXPECT_EQ(ui.view->Velocity(), (Vector2{0, 0})) << "and stops";
    EXPECT_GE(ui.ContentX(), -4000) << "inside the viewport's edges";

    ui.Drag(Centre + Vector2{-300, 0}, {30, 0}, 10);
    ui.runtime.RunFrames(2);
    ASSERT_NE(ui.view->Velocity().x, 0);
    ui.Down(Centre);
    const float pressed = ui.ContentX();
    ui.runtime.RunFrames(3);
    EXPECT_FLOAT_EQ(ui.ContentX(), pressed) << "a press holds the gliding content";
}

TEST(ScrollRect, ADragThatBeginsOnAButtonScrollsAndDoesNotClickIt) {
    ScrollFixture ui(3);
    GameObject& object = ui.Widget("Button", {0.5f, 0.5f}, {400, 400}, {0, 0}, &ui.pages[0]->GetTransform());
    object.AddComponent<Image>();
    int clicks = 0;
    auto subscription = object.AddComponent<Button>().OnClickAsObservable().Subscribe([&] { ++clicks; });
    ui.Drag(Centre + Vector2{60, 0}, {-20, 0}, 6);  // starts and ends on the button
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(ui.ContentX(), -90) << "the view scrolled instead";
    ui.view->StopMovement();
    ui.content->SetAnchoredPosition({0, 0});
    ui.Tap(Centre);
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

TEST(ScrollRect, WhatTheMaskClipsCannotBeTouched) {
    ScrollFixture ui(3, {400, 600});
    // A button on the second page, drawn right of the viewport until the content moves.
    GameObject& object = ui.Widget("Button", {0.5f, 0.5f}, {200, 200}, {0, 0}, &ui.pages[1]->GetTransform());
    object.AddComponent<Image>();
    int clicks = 0;
    auto subscription = object.AddComponent<Button>().OnClickAsObservable().Subscribe([&] { ++clicks; });
    const Vector2 onButton = Centre + Vector2{400, 0};  // outside the viewport, over the button
    ui.Tap(onButton);
    EXPECT_EQ(clicks, 0);
    ui.content->SetAnchoredPosition({-400, 0});
    ui.Tap(Centre);
    EXPECT_EQ(clicks, 1) << "scrolled into the viewport, it takes the tap";
}

}  // namespace
