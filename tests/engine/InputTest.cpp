// The finger as a frame sees it: held, began and ended edges, position.
#include <gtest/gtest.h>

#include <limits>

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

// The keys' and the controller's commands are seen in the one frame after they were pressed; the
// steering axis holds as reported, clamped, and a broken value steers nowhere.
TEST(InputTest, CommandsLastOneFrameAndTheSteeringAxisHolds) {
    Runtime rt;
    Input& input = Input::Current();
    input.Press(Input::Command::Pause);
    input.Press(Input::Command::Submit);
    input.Press(Input::Command::FocusNext);
    input.Press(Input::Command::FocusNext);  // quicker than the frames: both count
    input.SetSteer(3);
    EXPECT_FALSE(input.AnyCommandDown()) << "reported state waits for the next frame";
    rt.Tick(1.0f / 60);
    EXPECT_TRUE(input.GetCommandDown(Input::Command::Pause));
    EXPECT_TRUE(input.GetCommandDown(Input::Command::Submit));
    EXPECT_FALSE(input.GetCommandDown(Input::Command::Back));
    EXPECT_EQ(input.CommandCount(Input::Command::FocusNext), 2);
    EXPECT_EQ(input.Steer(), 1);
    rt.Tick(1.0f / 60);
    EXPECT_FALSE(input.AnyCommandDown());
    EXPECT_EQ(input.Steer(), 1) << "the axis is a held state, not an edge";
    input.SetSteer(std::numeric_limits<float>::quiet_NaN());
    rt.Tick(1.0f / 60);
    EXPECT_EQ(input.Steer(), 0);
}

TEST(InputTest, SteeringAxisFromKeysAndStick) {
    const struct {
        bool left, right;
        float stick, axis;
    } cases[] = {
        {false, false, 0, 0},      {true, false, 0, -1},    {false, true, 0, 1},
        {true, true, 0, 0},        // both keys: no side wins
        {true, true, 1, 1},        // and the stick still steers
        {true, false, 0.9f, -1},   // a key beats the stick
        {false, false, 0.2f, 0},   // inside the dead zone
        {false, false, 0.25f, 0},  // at its edge the axis starts from 0, with no jump
        {false, false, 1, 1},      {false, false, -1, -1},  {false, false, 0.625f, 0.5f},
        {false, false, -2, -1},    // a reading past the end
        {false, false, std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Input::SteerAxis(c.left, c.right, c.stick), c.axis)
            << c.left << " " << c.right << " " << c.stick;
}
