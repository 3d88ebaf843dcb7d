// The finger as a frame sees it: held, began and ended edges, position.
#include <gtest/gtest.h>

#include "engine/Runtime.h"

using namespace Engine;

TEST(InputTest, EdgesLastOneFrame) {
    Runtime rt;
    Input& input = Input::Current();
    rt.Tick(1.0f / 60);
    EXPECT_FALSE(input.GetMouseButton(0));
    input.SetPointer(true, {100, 200});
    EXPECT_FALSE(input.GetMouseButton(0)) << "reported state waits for the next frame";
    rt.Tick(1.0f / 60);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), Vector3(100, 200, 0));
    input.SetPointerPosition({150, 200});
    rt.Tick(1.0f / 60);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition().x, 150);
    input.SetPointer(false, {150, 200});
    rt.Tick(1.0f / 60);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(1));
    rt.Tick(1.0f / 60);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

// A click quicker than a frame: pressed and released before the frame begins.
TEST(InputTest, ATapBetweenTwoFramesIsHeldForOneFrameAtItsPress) {
    Runtime rt;
    Input& input = Input::Current();
    rt.Tick(1.0f / 60);
    input.SetPointer(true, {40, 50});
    input.SetPointer(false, {42, 50});
    rt.Tick(1.0f / 60);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), Vector3(40, 50, 0));
    rt.Tick(1.0f / 60);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), Vector3(42, 50, 0));
    rt.Tick(1.0f / 60);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}
