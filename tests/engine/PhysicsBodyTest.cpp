// Rigid bodies through the real frame loop: kinematic bodies follow their objects, dynamic bodies
// fall, slow down under drag, take forces and impulses, and land on solid colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PhysicsFixture.h"

using namespace PhysicsTesting;

namespace {

using PhysicsBodyTest = PhysicsFixture;
constexpr float StepSeconds = TimeState::DefaultFixedDeltaTime;
constexpr float G = -PhysicsWorld::EarthGravity;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Rigidbody& Dynamic(GameObject& go, bool gravity = true) {
    auto& body = go.AddComponent<Rigidbody>();
    body.SetUseGravity(gravity);
    return body;
}

}  // namespace

// A kinematic body takes its object's placement at each step, and its velocity is the step's move.
// Colliders below it go with it.
TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransform) {
    GameObject& swarm = GameObject::Create("swarm");
    Rigidbody& body = Kinematic(swarm);
    Box("hitbox", {0, 0, 1}, Vector3(1), false, &swarm.GetTransform());
    Step();

    MoveTo(swarm, {2, 0, 0});
    swarm.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(body.Position(), Vector3(0)) << "the body moves at the step";
    Step();
    ExpectNear(body.Position(), {2, 0, 0}, 1e-6f);
    EXPECT_NEAR(glm::dot(body.Rotation(), swarm.GetTransform().Rotation()), 1.0f, 1e-6f);
    ExpectNear(body.Velocity(), {2 / StepSeconds, 0, 0}, 1e-3f);
    EXPECT_NEAR(body.AngularVelocity().y, Math::Pi / 2 / StepSeconds, 1e-2f);
    EXPECT_EQ(swarm.GetTransform().Position(), Vector3(2, 0, 0)) << "a kinematic body never moves its object";

    // The child's box turned with the body: its centre is now one metre along +x from the body.
    const auto hit = Raycast({10, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 10 - 3.5f, 1e-4f);

    Step();
    ExpectNear(body.Velocity(), {0, 0, 0}, 1e-6f);
    body.SetVelocity({5, 0, 0});
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    Step();
    // Velocity and forces do not move a kinematic body.
    ExpectNear(body.Position(), {2, 0, 0}, 1e-6f);
}

// Free fall: velocity grows by g each second and the object follows; without gravity it stays put.
TEST_F(PhysicsBodyTest, DynamicBodyFalls) {
    GameObject& stone = Box("stone", {0, 10, 0}, Vector3(1), false);
    Rigidbody& falling = Dynamic(stone);
    GameObject& feather = Box("feather", {5, 10, 0}, Vector3(1), false);
    Dynamic(feather, false);
    Step(50);  // one second
    EXPECT_NEAR(falling.Velocity().y, -G, 1e-3f);
    // Each step adds g * dt to the velocity, then moves by it: y falls by g dt^2 n(n + 1) / 2.
    EXPECT_NEAR(stone.GetTransform().Position().y, 10 - G * StepSeconds * StepSeconds * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(stone.GetTransform().Position().y, falling.Position().y);
    EXPECT_EQ(feather.GetTransform().Position(), Vector3(5, 10, 0));

    // Moving the object puts the body there, keeping its velocity.
    MoveTo(stone, {0, 100, 0});
    Step();
    EXPECT_NEAR(stone.GetTransform().Position().y, 100 - (G + G * StepSeconds) * StepSeconds, 1e-3f);

    // Gravity switched off: the body keeps its speed; a custom gravity pushes it every fixed step.
    falling.SetUseGravity(false);
    const float speed = falling.Velocity().y;
    Step(10);
    EXPECT_FLOAT_EQ(falling.Velocity().y, speed);
    struct SideGravity : Component {
        void FixedUpdate() override {
            GetGameObject().GetComponent<Rigidbody>()->AddForce({3, 0, 0}, ForceMode::Acceleration);
        }
    };
    stone.AddComponent<SideGravity>();
    Step(51);  // the first fixed update comes with the component's start, in the first step
    EXPECT_NEAR(falling.Velocity().x, 3 * 51 * StepSeconds, 1e-3f);
}

// Drag slows exponentially: velocity falls by e every 1 / drag seconds; under gravity the body
// tends to a terminal speed of g / drag.
TEST_F(PhysicsBodyTest, DragSlowsTheBody) {
    GameObject& puck = Box("puck", {0, 0, 0}, Vector3(1), false);
    Rigidbody& body = Dynamic(puck, false);
    body.SetDrag(2);
    body.SetAngularDrag(4);
    body.SetVelocity({10, 0, 0});
    body.SetAngularVelocity({0, 6, 0});
    Step(25);  // half a second
    EXPECT_NEAR(body.Velocity().x, 10 * std::exp(-1.0f), 1e-3f);
    EXPECT_NEAR(body.AngularVelocity().y, 6 * std::exp(-2.0f), 1e-3f);

    GameObject& victim = Box("victim", {0, 100, 0}, Vector3(1), false);
    Rigidbody& falling = Dynamic(victim);
    falling.SetDrag(2);
    Step(250);  // five seconds
    EXPECT_NEAR(falling.Velocity().y, -G / 2, 0.03f * G / 2);
}

// The four force modes on a 2 kg body, at rest and without gravity.
TEST_F(PhysicsBodyTest, ForcesAndImpulses) {
    struct Case {
        ForceMode mode;
        float atOnce;        // velocity right after AddForce, m/s
        float afterOneStep;  // velocity after the next step
    };
    const Case cases[] = {
        {ForceMode::Force, 0, 4.0f / 2 * StepSeconds},
        {ForceMode::Acceleration, 0, 4.0f * StepSeconds},
        {ForceMode::Impulse, 4.0f / 2, 4.0f / 2},
        {ForceMode::VelocityChange, 4.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& crate = Box("crate", {0, 0, 0}, Vector3(1), false);
        Rigidbody& body = Dynamic(crate, false);
        body.SetMass(2);
        body.AddForce({4, 0, 0}, c.mode);
        EXPECT_NEAR(body.Velocity().x, c.atOnce, 1e-5f);
        Step();
        EXPECT_NEAR(body.Velocity().x, c.afterOneStep, 1e-5f);
        EXPECT_NEAR(crate.GetTransform().Position().x, c.afterOneStep * StepSeconds, 1e-6f);
        Step();
        EXPECT_NEAR(body.Velocity().x, c.afterOneStep, 1e-5f) << "a force lasts one step";
        Destroy(crate);
    }

    GameObject& wheel = Box("wheel", {0, 0, 0}, Vector3(1), false);
    Rigidbody& spun = Dynamic(wheel, false);
    spun.SetAngularDrag(0);
    spun.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(spun.AngularVelocity().y, 3, 1e-4f);
    spun.SetFreezeRotation(true);
    Step();
    EXPECT_EQ(spun.AngularVelocity(), Vector3(0));
}

// The victim's fall: kinematic while placed, dynamic when let go, landing on a solid static box.
TEST_F(PhysicsBodyTest, DynamicBodyLandsOnASolidCollider) {
    Box("ground", {0, 0, 0}, Vector3(20, 1, 20), false);
    GameObject& victim = Box("victim", {0, 3, 0}, Vector3(1), false);
    Rigidbody& body = Kinematic(victim);
    Step(20);
    EXPECT_EQ(victim.GetTransform().Position(), Vector3(0, 3, 0));

    body.SetKinematic(false);
    body.SetFreezeRotation(true);
    Step(150);
    EXPECT_NEAR(victim.GetTransform().Position().y, 1.0f, 0.03f) << "resting on the ground's top face";
    EXPECT_NEAR(body.Velocity().y, 0, 0.05f);
}

// A bone's box hangs below its origin: the body rests on the box, not on its origin. A second box
// put on the resting body, a little lower, lifts it at once, until it is switched off; a landing
// after the first allocates nothing.
TEST_F(PhysicsBodyTest, ABodyRestsOnItsBoxesWhereverTheyHangAndLandsAgainWithoutAllocating) {
    Box("ground", {0, 0, 0}, Vector3(20, 1, 20), false);  // top face at 0.5
    GameObject& bone = Box("bone", {0, 3, 0}, Vector3(0.2f, 1, 0.2f), false);
    bone.GetComponent<BoxCollider>()->SetCenter({0, -0.5f, 0});  // bottom face 1 below the origin
    Rigidbody& body = Dynamic(bone);
    body.SetFreezeRotation(true);
    const auto height = [&] { return bone.GetTransform().Position().y; };
    Step(150);
    EXPECT_NEAR(height(), 1.5f, 0.03f) << "on its box";

    GameObject& foot = Box("foot", {0, -0.85f, 0}, Vector3(0.5f), false, &bone.GetTransform());  // 1.1 below
    Step(100);
    EXPECT_NEAR(height(), 1.6f, 0.03f) << "on the lower box";
    foot.GetComponent<BoxCollider>()->SetEnabled(false);
    Step(100);
    EXPECT_NEAR(height(), 1.5f, 0.03f) << "on its own box again";

    // The fall and the first contacts: a body's coming to rest and setting off again each cost
    // Bullet's broadphase a tree node, outside this.
    MoveTo(bone, {0, 3, 0});
    body.SetVelocity(Vector3(0));
    Step();
    const std::uint64_t before = PhysicsWorld::BulletAllocationCount();
    Step(40);  // the box meets the ground after about 28
    EXPECT_EQ(PhysicsWorld::BulletAllocationCount() - before, 0u) << "the landing allocates nothing";
    Step(110);
    EXPECT_NEAR(height(), 1.5f, 0.03f);
}

// A kinematic body's velocity is its last step's move, whenever it is read: many steps later, after
// its rotation is frozen (the spin goes, the speed stays), and in steps Bullet takes for a falling
// body beside it.
TEST_F(PhysicsBodyTest, KinematicVelocityIsTheLastMoveWhenRead) {
    GameObject& swarm = GameObject::Create("swarm");
    Rigidbody& body = Kinematic(swarm);
    GameObject& faller = GameObject::Create("faller");
    Rigidbody& falling = Dynamic(faller, false);
    falling.SetEnabled(false);
    Step();
    for (const bool withFaller : {false, true}) {
        SCOPED_TRACE(withFaller ? "beside a dynamic body" : "alone");
        falling.SetEnabled(withFaller);
        MoveTo(swarm, swarm.GetTransform().Position() + Vector3(1, 0, 0));
        swarm.GetTransform().SetLocalEulerAngles(swarm.GetTransform().LocalEulerAngles() + Vector3(0, 45, 0));
        Step();
        body.SetFreezeRotation(true);
        ExpectNear(body.AngularVelocity(), {0, 0, 0}, 1e-6f);
        ExpectNear(body.Velocity(), {1 / StepSeconds, 0, 0}, 1e-3f);
        body.SetFreezeRotation(false);
        Step(3);
        ExpectNear(body.Velocity(), {0, 0, 0}, 1e-6f);
    }
    MoveTo(swarm, {0, 0, 0});
    Step();
    body.SetKinematic(false);
    ExpectNear(body.Velocity(), {0, 0, 0}, 1e-6f);  // switched, at rest
}

// The boxes a kinematic body carries may move under it between steps; switched to dynamic, it lands
// on them where they are now.
TEST_F(PhysicsBodyTest, ABodySwitchedToDynamicLandsOnWhereItsBoxesWereMoved) {
    Box("ground", {0, 0, 0}, Vector3(20, 1, 20), false);  // top face at 0.5
    GameObject& bone = GameObject::Create("bone");
    bone.GetTransform().SetPosition({0, 3, 0});
    Rigidbody& body = Kinematic(bone);
    body.SetFreezeRotation(true);
    GameObject& foot = Box("foot", {0, 0, 0}, Vector3(0.5f), false, &bone.GetTransform());
    Step();
    for (int i = 1; i <= 10; ++i) {
        foot.GetTransform().SetLocalPosition({0, -0.1f * static_cast<float>(i), 0});  // 1 below at the end
        Step();
    }
    body.SetKinematic(false);
    Step(150);
    EXPECT_NEAR(bone.GetTransform().Position().y, 1.75f, 0.03f) << "on the foot, 1 m below the origin";
}

// With no dynamic body in the world, a kinematic body's boxes are not worked out into its compound
// at every step but when something reads them. That must not show: an animated kinematic body
// switched to dynamic (its boxes moved again after the last step, a ray cast's sync in between) falls
// bit for bit as it does while a dynamic body far away keeps Bullet stepping all along.
TEST(PhysicsBodyLagTest, ABodysBoxesWorkedOutOnlyWhenReadFallAsIfWorkedOutAtEveryStep) {
    struct Fall {
        Vector3 position;
        Quaternion rotation;
        Vector3 velocity;
    };
    const auto run = [](bool witness, bool syncBetween) {
        Runtime rt;
        const auto step = [&rt](int n) { rt.RunFrames(n, TimeState::DefaultFixedDeltaTime); };
        const auto box = [](const char* name, const Vector3& at, const Vector3& size, Transform* parent) -> GameObject& {
            GameObject& go = GameObject::Create(name, parent);
            go.GetTransform().SetLocalPosition(at);
            go.AddComponent<BoxCollider>().SetSize(size);
            return go;
        };
        box("ground", {0, 0, 0}, Vector3(20, 1, 20), nullptr);
        if (witness) {
            GameObject& far = GameObject::Create("far");
            far.GetTransform().SetPosition({500, 50, 500});
            far.AddComponent<Rigidbody>().SetUseGravity(false);
        }
        GameObject& bone = GameObject::Create("bone");
        bone.GetTransform().SetPosition({0, 3, 0});
        auto& body = bone.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        GameObject& foot = box("foot", {0.3f, -0.5f, 0.1f}, Vector3(0.4f, 0.6f, 0.3f), &bone.GetTransform());
        box("hand", {-0.4f, 0.2f, 0}, Vector3(0.2f), &bone.GetTransform());
        for (int i = 1; i <= 12; ++i) {
            const float f = static_cast<float>(i);
            bone.GetTransform().SetLocalEulerAngles({3 * f, 7 * f, -2 * f});
            foot.GetTransform().SetLocalPosition({0.3f, -0.5f - 0.03f * f, 0.1f + 0.01f * f});
            foot.GetTransform().SetLocalScale(Vector3(1 + 0.02f * f));
            step(1);
        }
        foot.GetTransform().SetLocalPosition({0.5f, -0.9f, 0});  // after the last step: not yet read
        if (syncBetween) {
            PhysicsWorld::Current().SyncTransforms();
            (void)Raycast({0, 10, 0}, {0, -1, 0});
        }
        body.SetKinematic(false);
        body.AddForce({1, 0, 0.5f}, ForceMode::Impulse);
        step(90);
        return Fall{bone.GetTransform().Position(), bone.GetTransform().Rotation(), body.Velocity()};
    };
    for (const bool syncBetween : {false, true}) {
        SCOPED_TRACE(syncBetween ? "synced between" : "not synced");
        const Fall lagged = run(false, syncBetween), stepped = run(true, syncBetween);
        EXPECT_EQ(std::memcmp(&lagged.position, &stepped.position, sizeof(Vector3)), 0);
        EXPECT_EQ(std::memcmp(&lagged.rotation, &stepped.rotation, sizeof(Quaternion)), 0);
        EXPECT_EQ(std::memcmp(&lagged.velocity, &stepped.velocity, sizeof(Vector3)), 0);
        EXPECT_GT(std::abs(lagged.position.x), 0.01f) << "it did fall and move";
    }
}
