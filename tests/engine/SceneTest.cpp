#include <gtest/gtest.h>

#include "engine/Runtime.h"

using namespace Engine;

TEST(Scene, Smoke) {
    Runtime rt;
    GameObject& a = GameObject::Create("a");
    EXPECT_EQ(a.Name(), "a");
    rt.RunFrames(3);
}
