// Trigger-enter events through the real frame loop: when a pair enters, who hears it and in what
// order, which pairs count, switching colliders off and on, and destroying from a callback.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace PhysicsTesting;

namespace {
using PhysicsTriggerTest = PhysicsFixture;
}  // namespace

// The swarm's box is a trigger on a kinematic body; course objects are static triggers.
TEST_F(PhysicsTriggerTest, EntersOncePerOverlapStart) {
    GameObject& swarm = Listening(Box("swarm", {0, 0, 0}));
    Kinematic(swarm);
    Listening(Box("gate", {0, 0, 5}));
    Step();
    EXPECT_TRUE(Take().empty());

    MoveTo(swarm, {0, 0, 4.8f});
    Step();
    EXPECT_EQ(Take(), (Log{"swarm>gate", "gate>swarm"}));
    EXPECT_EQ(PhysicsWorld::Current().TriggerPairCount(), 1u);

    for (float z : {5.0f, 5.2f, 5.9f}) {  // still overlapping: nothing new
        MoveTo(swarm, {0, 0, z});
        Step();
    }
    EXPECT_TRUE(Take().empty());

    MoveTo(swarm, {0, 0, 7});  // out (no exit events), then in again
    Step();
    MoveTo(swarm, {0, 0, 5});
    Step();
    EXPECT_EQ(Take(), (Log{"swarm>gate", "gate>swarm"}));
}

// Pairs entered in one step are delivered by the creation order of their colliders, whatever their
// places or the broadphase's order; the earlier collider of a pair hears first.
TEST_F(PhysicsTriggerTest, DeliversInCreationOrder) {
    Listening(Box("c", {0, 0, 9}));
    GameObject& swarm = Listening(Box("swarm", {0, 0, -40}, Vector3(3, 3, 30)));
    Kinematic(swarm);
    Listening(Box("a", {0, 0, 1}));
    Listening(Box("b", {0, 0, -6}));
    Step();
    EXPECT_TRUE(Take().empty());

    MoveTo(swarm, {0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"c>swarm", "swarm>c", "swarm>a", "a>swarm", "swarm>b", "b>swarm"}));
}

// Which overlaps are pairs at all: at least one trigger, at least one side on a body, not one body.
TEST_F(PhysicsTriggerTest, PairsNeedATriggerAndABody) {
    struct Side {
        bool trigger;
        enum { Static, Kinematic, Dynamic } body;
    };
    struct Case {
        const char* name;
        Side a, b;
        bool sameBody;
        bool enters;
    };
    const Case cases[] = {
        {"static trigger, static trigger", {true, Side::Static}, {true, Side::Static}, false, false},
        {"static trigger, static solid", {true, Side::Static}, {false, Side::Static}, false, false},
        {"kinematic trigger, static trigger", {true, Side::Kinematic}, {true, Side::Static}, false, true},
        {"kinematic solid, static trigger", {false, Side::Kinematic}, {true, Side::Static}, false, true},
        {"kinematic trigger, static solid", {true, Side::Kinematic}, {false, Side::Static}, false, true},
        {"kinematic solid, static solid", {false, Side::Kinematic}, {false, Side::Static}, false, false},
        {"dynamic trigger, static trigger", {true, Side::Dynamic}, {true, Side::Static}, false, true},
        {"kinematic trigger, kinematic trigger",
         {true, Side::Kinematic},
         {true, Side::Kinematic},
         false,
         true},
        {"two triggers of one body", {true, Side::Kinematic}, {true, Side::Static}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& a = Listening(Box("a", {0, 0, -3}, Vector3(1), c.a.trigger));
        if (c.a.body != Side::Static) {
            auto& body = a.AddComponent<Rigidbody>();
            body.SetKinematic(c.a.body == Side::Kinematic);
            body.SetUseGravity(false);
        }
        // Under `a` (one body), `b` starts 5 m ahead of it.
        GameObject& b = c.sameBody
                            ? Listening(Box("b", {0, 0, 5}, Vector3(1), c.b.trigger, &a.GetTransform()))
                            : Listening(Box("b", {0, 0, 0}, Vector3(1), c.b.trigger));
        if (c.b.body == Side::Kinematic) Kinematic(b);
        Step();
        Take();
        // `a` moves onto `b`; or, on one body, `b` is put onto `a`.
        if (c.sameBody)
            b.GetTransform().SetLocalPosition({0, 0, 0.5f});
        else
            MoveTo(a, {0, 0, -0.5f});
        Step(2);
        EXPECT_EQ(Take().size(), c.enters ? 2u : 0u);
        Destroy(a);
        Destroy(b);
        Step();
    }
}

// Overlap is the boxes' own, not their bounds': rotation, scale and touching faces count.
TEST_F(PhysicsTriggerTest, OverlapFollowsTheBoxesPlacementAndScale) {
    struct Case {
        const char* name;
        Vector3 swarmAt;
        float swarmYaw;  // degrees
        Vector3 gateAt;
        float gateYaw;
        Vector3 gateParentScale;
        bool enters;
    };
    const Case cases[] = {
        {"apart", {0, 0, 0}, 0, {1.01f, 0, 0}, 0, Vector3(1), false},
        {"faces touching", {0, 0, 0}, 0, {1, 0, 0}, 0, Vector3(1), true},
        {"a corner turned into the gate", {0, 0, 0}, 45, {1.2f, 0, 0}, 0, Vector3(1), true},
        {"bounds overlap, boxes do not", {0, 0, 0}, 0, {1.1f, 0, 1.1f}, 45, Vector3(1), false},
        {"inside a much larger gate", {0, 0, 0}, 0, {0.3f, 0, 0}, 0, Vector3(20), true},
        {"reached through the parent's scale", {0, 0, 0}, 0, {1.2f, 0, 0}, 0, Vector3(1.5f, 1, 1), true},
        {"thin parent scale keeps it away", {0, 0, 0}, 0, {0.9f, 0, 0}, 0, Vector3(0.5f, 1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = GameObject::Create("course");
        parent.GetTransform().SetLocalScale(c.gateParentScale);
        // The gate's local place is divided by the parent's scale so that its centre is where the case says.
        GameObject& gate =
            Listening(Box("gate", c.gateAt / c.gateParentScale, Vector3(1), true, &parent.GetTransform()));
        gate.GetTransform().SetLocalEulerAngles({0, c.gateYaw, 0});
        GameObject& swarm = Box("swarm", c.swarmAt);
        swarm.GetTransform().SetLocalEulerAngles({0, c.swarmYaw, 0});
        Kinematic(swarm);
        Step();
        EXPECT_EQ(Take(), c.enters ? Log{"gate>swarm"} : Log{});
        Destroy(parent);
        Destroy(swarm);
        Step();
    }
}

// The body's object hears the enters of colliders below it, after the collider's own object;
// the Rx stream of the collider comes last.
TEST_F(PhysicsTriggerTest, BodyObjectAndStreamHearTheirColliders) {
    GameObject& swarm = Listening(GameObject::Create("swarm"));
    Kinematic(swarm);
    GameObject& hitbox = Listening(Box("hitbox", {0, 0, 0}, Vector3(1), true, &swarm.GetTransform()));
    Listening(Box("gate", {0, 0, 3}));
    auto* collider = hitbox.GetComponent<Collider>();
    EXPECT_EQ(collider->AttachedRigidbody(), swarm.GetComponent<Rigidbody>());
    bool completed = false;
    collider->OnTriggerEnterAsObservable()
        .Subscribe([this](Collider* other) { log.push_back("stream>" + other->GetGameObject().Name()); },
                   [&completed] { completed = true; })
        .AddTo(swarm.Disposables());
    Step();

    MoveTo(swarm, {0, 0, 3});
    Step();
    EXPECT_EQ(Take(), (Log{"hitbox>gate", "swarm>gate", "stream>gate", "gate>hitbox"}));

    Destroy(hitbox);
    Step();
    EXPECT_TRUE(completed) << "a destroyed collider's stream completes";
}

// A collider switched off drops its pairs at once; on again while still overlapping, it enters
// again at the next step. The same holds for its object's active flag and for its body.
TEST_F(PhysicsTriggerTest, SwitchedOffAndOnEntersAgain) {
    GameObject& swarm = Listening(Box("swarm", {0, 0, 0}));
    Rigidbody& body = Kinematic(swarm);
    GameObject& hazard = Listening(Box("hazard", {0, 0, 0.5f}));
    auto* hazardBox = hazard.GetComponent<BoxCollider>();
    Step();
    ASSERT_EQ(Take().size(), 2u);
    PhysicsWorld& world = PhysicsWorld::Current();

    hazardBox->SetEnabled(false);
    EXPECT_EQ(world.TriggerPairCount(), 0u) << "pairs go at once";
    Step(3);
    EXPECT_TRUE(Take().empty());
    hazardBox->SetEnabled(true);
    EXPECT_TRUE(Take().empty()) << "entering waits for the step";
    Step();
    EXPECT_EQ(Take(), (Log{"swarm>hazard", "hazard>swarm"}));

    hazardBox->SetEnabled(false);  // off and on between two steps re-arms it too
    hazardBox->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Log{"swarm>hazard", "hazard>swarm"}));

    swarm.SetActive(false);
    Step();
    swarm.SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Log{"swarm>hazard", "hazard>swarm"}));

    body.SetEnabled(false);  // without its body the swarm's box is a static trigger: no pair
    Step(2);
    EXPECT_EQ(world.TriggerPairCount(), 0u);
    body.SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Log{"swarm>hazard", "hazard>swarm"}));
}

// Listeners that destroy, disable and create colliders while a step's enters are being delivered.
TEST_F(PhysicsTriggerTest, CallbacksMayDestroyAndCreate) {
    struct Saboteur : Component, ITriggerListener {
        Log* log;
        explicit Saboteur(Log* l) : log(l) {}
        void OnTriggerEnter(Collider& other) override {
            const std::string& name = other.GetGameObject().Name();
            log->push_back("saboteur>" + name);
            if (name == "g1") {
                // Destroys a gate still waiting in this step's list, and switches off another.
                Destroy(*GetGameObject().GetScene().FindRoot("g2"));
                GetGameObject().GetScene().FindRoot("g3")->SetActive(false);
                // A new gate on top of the swarm enters at the next step, not this one.
                GameObject& late = GameObject::Create("late");
                late.GetTransform().SetPosition(GetTransform().Position());
                late.AddComponent<BoxCollider>().SetTrigger(true);
            }
            if (name == "g4") Destroy(GetGameObject());  // the swarm itself: g4 does not hear it
        }
    };
    GameObject& swarm = Box("swarm", {0, 0, -50}, Vector3(2, 2, 20));
    swarm.AddComponent<Saboteur>(&log);
    Kinematic(swarm);
    for (const char* name : {"g1", "g2", "g3", "g4", "g5"})
        Listening(Box(name, {0, 0, 0}));
    Step();

    MoveTo(swarm, {0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"saboteur>g1", "g1>swarm", "saboteur>g4"}));
    const auto hit = Raycast({0, 0, -30}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "g1")
        << "the destroyed swarm and g2 are not hit; ties go to "
           "the earliest collider";
    Step(3);
    EXPECT_TRUE(Take().empty()) << "the swarm is gone, so is every pair with it";
    EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 4u);  // g1, g4, g5 and the late one
}

// Gates are cloned from templates: a clone's collider and body keep the template's settings and
// are colliders of their own, later in the creation order than everything before them.
TEST_F(PhysicsTriggerTest, ClonesAreCollidersOfTheirOwn) {
    GameObject& swarm = Listening(Box("swarm", {0, 0, 0}));
    Kinematic(swarm);
    GameObject& gate = Listening(Box("gate", {0, 0, 10}, Vector3(4, 4, 1)));
    GameObject& template_ = GameObject::Create("template");
    template_.GetTransform().SetLocalPosition({0, 0, 20});
    template_.AddComponent<Rigidbody>().SetKinematic(true);
    Box("part", {0, 0, 0}, Vector3(1), true, &template_.GetTransform());
    Step();

    GameObject& clone = Instantiate(gate);
    clone.SetName("clone");
    MoveTo(clone, {1, 0, 0});  // reaches the swarm (the clone is 4 m wide)
    GameObject& mover = Instantiate(template_);
    MoveTo(mover, {0, 0, 10});  // a body of its own, onto the gate
    Step();
    EXPECT_EQ(Take(), (Log{"swarm>clone", "clone>swarm", "gate>part"}));
    EXPECT_NE(mover.GetTransform().GetChild(0).GetGameObject().GetComponent<Collider>()->AttachedRigidbody(),
              template_.GetComponent<Rigidbody>());
}

// Layers ignored for each other form no pairs, read from the objects' layers at each step; rays
// still meet them.
TEST_F(PhysicsTriggerTest, IgnoredLayersFormNoPairs) {
    GameObject& swarm = Listening(Box("swarm", {0, 0, 0}));
    Kinematic(swarm);
    GameObject& target = Listening(Box("target", {0, 0, 0.5f}));
    target.SetLayer(8);
    GameObject& gate = Listening(Box("gate", {0, 0, -0.5f}));
    gate.SetLayer(3);
    PhysicsWorld& world = PhysicsWorld::Current();
    world.IgnoreLayerTriggers(8, 0);
    EXPECT_TRUE(world.LayerTriggersIgnored(0, 8));
    Step();
    EXPECT_EQ(Take(), (Log{"swarm>gate", "gate>swarm"}));
    EXPECT_EQ(world.TriggerPairCount(), 1u);
    const auto hit = world.Raycast({0, 0, 5}, {0, 0, -1}, 10, LayerMask(8));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->GetGameObject(), &target);

    world.IgnoreLayerTriggers(0, 8, false);  // allowed again while overlapping: enters at the step
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (Log{"swarm>target", "target>swarm"}));

    world.IgnoreLayerTriggers(8, 0);  // ignored while overlapping: the pair ends at the step
    Step();
    EXPECT_EQ(world.TriggerPairCount(), 1u);
    target.SetLayer(5);  // a layer changed counts at the next step
    Step();
    EXPECT_EQ(Take(), (Log{"swarm>target", "target>swarm"}));

    world.IgnoreLayerTriggers(-1, 0);  // out of range: nothing ignored
    world.IgnoreLayerTriggers(0, 32);
    EXPECT_FALSE(world.LayerTriggersIgnored(-1, 0));
    EXPECT_FALSE(world.LayerTriggersIgnored(32, 0));
    EXPECT_EQ(world.TriggerPairCount(), 2u);
}

// A box belongs to the nearest body above it as the hierarchy stands: moved to another body by
// re-parenting itself or an object above it, from short chains and from ones deeper than usual.
TEST_F(PhysicsTriggerTest, BoxesFollowTheirObjectsToAnotherBody) {
    for (const int depth : {0, 1, 8}) {
        SCOPED_TRACE(depth);
        GameObject& a = GameObject::Create("a");
        GameObject& b = GameObject::Create("b");
        b.GetTransform().SetPosition({10, 0, 0});
        Rigidbody& bodyA = Kinematic(a);
        Rigidbody& bodyB = Kinematic(b);
        Transform* top = &a.GetTransform();
        Transform* under = top;
        for (int i = 0; i < depth; ++i)
            under = &GameObject::Create("link", under).GetTransform();
        GameObject& box = Box("box", {0, 0, 0}, Vector3(1), true, under);
        Step();
        EXPECT_EQ(box.GetComponent<BoxCollider>()->AttachedRigidbody(), &bodyA);
        Transform& moved = depth > 0 ? a.GetTransform().GetChild(0) : box.GetTransform();
        moved.SetParent(&b.GetTransform());
        Step();
        EXPECT_EQ(box.GetComponent<BoxCollider>()->AttachedRigidbody(), &bodyB);
        moved.SetParent(nullptr);
        Step();
        EXPECT_EQ(box.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr) << "static at the root";
        Destroy(moved.GetGameObject());
        Destroy(a);
        Destroy(b);
        Step();
    }
}

// A trigger that creeps towards a box, a little each step, enters at the step it first overlaps it,
// and ray casts see it where it is.
TEST_F(PhysicsTriggerTest, ACreepingTriggerEntersAtItsFirstOverlap) {
    Listening(Box("wall", {0, 0, 0}, Vector3(1), false));
    constexpr float Start = -2 + 1.0f / 128, Creep = 1.0f / 64;  // the faces meet half a creep past step 63
    GameObject& probe = Listening(Box("probe", {0, 0, Start}, Vector3(1)));
    Kinematic(probe);
    Step();
    int enteredAt = 0;
    for (int i = 1; i <= 100 && enteredAt == 0; ++i) {
        const float z = Start + Creep * static_cast<float>(i);
        MoveTo(probe, {0, 0, z});
        Step();
        if (!Take().empty()) enteredAt = i;
        const auto hit = Raycast({0, 0, -10}, {0, 0, 1});
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, 10 + z - 0.5f, 1e-4f);
    }
    EXPECT_EQ(enteredAt, 64);
}

// A pair met while one side's layer was ignored for a moment enters at the step if that layer is
// back by then, from either side's change of layer.
TEST_F(PhysicsTriggerTest, ALayerIgnoredOnlyBetweenStepsHidesNoPair) {
    PhysicsWorld::Current().IgnoreLayerTriggers(8, 0);
    for (const bool moverChanges : {true, false}) {
        SCOPED_TRACE(moverChanges ? "the moving box's layer" : "the new box's layer");
        GameObject& swarm = Listening(Box("swarm", {0, 0, 0}));
        Kinematic(swarm);
        GameObject& target = Listening(Box("target", {0, 0, 0.5f}));
        target.SetActive(false);
        Step();
        GameObject& changing = moverChanges ? swarm : target;
        changing.SetLayer(8);
        target.SetActive(true);  // met at once, on the ignored layer
        changing.SetLayer(0);
        Step();
        EXPECT_EQ(Take(), (Log{"swarm>target", "target>swarm"}));
        Destroy(swarm);
        Destroy(target);
        Step();
    }
}
