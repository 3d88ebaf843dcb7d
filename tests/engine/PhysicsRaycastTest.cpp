// Ray casts against layer masks: the nearest box on a layer of the mask, its face normal and distance;
// triggers included or not; rays that start inside a box.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace PhysicsTesting;

namespace {

struct PhysicsRaycastTest : PhysicsFixture {
    // Along +z from the origin: a trigger on layer 1 at 3 m, a solid box on layer 1 at 5 m, a solid
    // box on layer 2 at 10 m, and a turned box on layer 4 off to the side.
    void SetUp() override {
        Box("trigger", {0, 0, 3}).SetLayer(1);
        Box("near", {0, 0, 5}, Vector3(1), false).SetLayer(1);
        Box("far", {0, 0, 10}, Vector3(1), false).SetLayer(2);
        GameObject& turned = Box("turned", {10, 0, 0}, Vector3(2), false);
        turned.SetLayer(4);
        turned.GetTransform().SetLocalEulerAngles({0, 45, 0});
        Step();
    }
};

}  // namespace

TEST_F(PhysicsRaycastTest, HitsTheNearestBoxOnTheMasksLayers) {
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        int mask;
        QueryTriggers triggers;
        const char* hit;  // nullptr: no hit
        float distance;
        Vector3 normal;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"everything",
         {0, 0, 0},
         {0, 0, 1},
         inf,
         AllLayers,
         QueryTriggers::Collide,
         "trigger",
         2.5f,
         {0, 0, -1}},
        {"triggers ignored",
         {0, 0, 0},
         {0, 0, 1},
         inf,
         AllLayers,
         QueryTriggers::Ignore,
         "near",
         4.5f,
         {0, 0, -1}},
        {"layer 2 only",
         {0, 0, 0},
         {0, 0, 2},
         inf,
         LayerMask(2),
         QueryTriggers::Collide,
         "far",
         9.5f,
         {0, 0, -1}},
        // Off its centre line, the ray meets the turned box's face that looks towards -x, +z.
        {"layers 2 and 4 sideways",
         {0, 0, 0.3f},
         {1, 0, 0},
         inf,
         LayerMask(2) | LayerMask(4),
         QueryTriggers::Collide,
         "turned",
         10 - std::sqrt(2.0f) + 0.3f,
         glm::normalize(Vector3(-1, 0, 1))},
        {"an empty layer", {0, 0, 0}, {0, 0, 1}, inf, LayerMask(3), QueryTriggers::Collide, nullptr, 0, {}},
        {"out of reach", {0, 0, 0}, {0, 0, 1}, 4, AllLayers, QueryTriggers::Ignore, nullptr, 0, {}},
        {"from the far side",
         {0, 0, 20},
         {0, 0, -1},
         inf,
         LayerMask(1),
         QueryTriggers::Collide,
         "near",
         14.5f,
         {0, 0, 1}},
        {"starting inside a box",
         {0, 0, 5},
         {0, 0, 1},
         inf,
         AllLayers,
         QueryTriggers::Collide,
         "far",
         4.5f,
         {0, 0, -1}},
        {"pointing away", {0, 0, -1}, {0, 0, -1}, inf, AllLayers, QueryTriggers::Collide, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->GetGameObject().Name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        const Vector3 along = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit->point - along), 0, 1e-4f);
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-4f);
    }
}

// Rays see colliders where the last step left them; SyncTransforms brings in moves made since.
// Disabled colliders are never hit.
TEST_F(PhysicsRaycastTest, SeesTheLastStepUnlessSynced) {
    GameObject& near = *rt.Scenes().ActiveScene().FindRoot("near");
    MoveTo(near, {0, 0, 7});
    EXPECT_NEAR(Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask(1), QueryTriggers::Ignore)->distance, 4.5f,
                1e-4f);
    PhysicsWorld::Current().SyncTransforms();
    EXPECT_NEAR(Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask(1), QueryTriggers::Ignore)->distance, 6.5f,
                1e-4f);

    near.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask(1), QueryTriggers::Ignore).has_value());
}

// A box on a layer ignored for every other forms no pairs, but ray casts meet it where the last
// step left it, however far it has gone since it was last cast at.
TEST_F(PhysicsRaycastTest, RaysMeetBoxesThatCanHaveNoPairs) {
    PhysicsWorld& world = PhysicsWorld::Current();
    for (int layer = 0; layer < 32; ++layer) world.IgnoreLayerTriggers(9, layer);
    GameObject& body = GameObject::Create("body");
    Kinematic(body);
    GameObject& target = Box("target", {0, 0, 0}, Vector3(1), true, &body.GetTransform());
    target.SetLayer(9);
    Step();
    for (const float x : {0.0f, 3.0f, 20.0f, -40.0f}) {
        SCOPED_TRACE(x);
        MoveTo(body, {x, 0, 0});
        Step(2);
        const auto hit = Raycast({x, 10, 0}, {0, -1, 0});
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(&hit->collider->GetGameObject(), &target);
        EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    }
}
