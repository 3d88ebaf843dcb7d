// Joints: a bone hung from a fixed body by a CharacterJoint stays at its pivot as it swings down,
// the swing stops at its limit, the two jointed boxes do not push each other apart, and a joint lets
// go when one of its bodies leaves the world and holds again when it is back.
#include "tests/engine/PhysicsFixture.h"

using namespace PhysicsTesting;

namespace {

struct PhysicsJointTest : PhysicsFixture {
    // A fixed anchor box at the origin and a 1 m bar hanging from its bottom face by a joint at
    // (0, -0.5, 0); the bar starts held out sideways along +x, so gravity swings it down.
    GameObject& anchor = Box("Anchor", {0, 0, 0}, Vector3(1), false);
    GameObject& bar = Box("Bar", {0.5f, -0.5f, 0}, {1, 0.2f, 0.2f}, false);
    Rigidbody* barBody = nullptr;
    CharacterJoint* joint = nullptr;

    void SetUp() override {
        Kinematic(anchor);
        barBody = &bar.AddComponent<Rigidbody>();
        joint = &bar.AddComponent<CharacterJoint>();
        joint->connectedBody = anchor;
        joint->anchor = {-0.5f, 0, 0};  // the bar's near end
        joint->axis = {1, 0, 0};
    }
    // Where the bar's near end is now.
    Vector3 Pivot() const { return bar.GetTransform().TransformPoint({-0.5f, 0, 0}); }
    // Degrees between the bar and the straight-out direction it started in.
    float Swing() const {
        return glm::degrees(std::acos(std::clamp(glm::dot(bar.GetTransform().Right(), Vector3(1, 0, 0)), -1.0f, 1.0f)));
    }
};

}  // namespace

TEST_F(PhysicsJointTest, AHungBarSwingsAboutItsPivotUpToItsLimitAndTheJointedBoxesDoNotCollide) {
    joint->swingLimit = 60;
    Step();
    EXPECT_EQ(PhysicsWorld::Current().JointCount(), 1u);
    Step(150);
    EXPECT_NEAR(glm::distance(Pivot(), Vector3(0, -0.5f, 0)), 0, 0.03f) << "the bar stays on its pivot";
    EXPECT_GT(Swing(), 45) << "gravity swung it down";
    EXPECT_LT(Swing(), 66) << "but no further than its limit";
    EXPECT_NEAR(glm::length(anchor.GetTransform().Position()), 0, 1e-6f);

    // Unjoined, the same bar falls away.
    barBody->SetEnabled(false);
    EXPECT_EQ(PhysicsWorld::Current().JointCount(), 0u) << "a body leaving lets the joint go at once";
    barBody->SetEnabled(true);
    Step();
    EXPECT_EQ(PhysicsWorld::Current().JointCount(), 1u) << "and it holds again when the body is back";
    joint->SetEnabled(false);
    const float before = bar.GetTransform().Position().y;
    Step(30);
    EXPECT_LT(bar.GetTransform().Position().y, before - 0.5f) << "a disabled joint holds nothing";
}

TEST_F(PhysicsJointTest, AJointWithoutItsSecondBodyWaitsAndAClonedJointHoldsItsOwnBones) {
    joint->connectedBody = nullptr;
    Step(5);
    EXPECT_EQ(PhysicsWorld::Current().JointCount(), 0u);

    joint->connectedBody = anchor;
    GameObject& rig = GameObject::Create("Rig");
    anchor.GetTransform().SetParent(&rig.GetTransform());
    bar.GetTransform().SetParent(&anchor.GetTransform());
    Step();
    EXPECT_EQ(PhysicsWorld::Current().JointCount(), 1u) << "joined at the next step";

    GameObject& copy = Instantiate(rig);
    copy.GetTransform().SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(PhysicsWorld::Current().JointCount(), 2u);
    const CharacterJoint* cloned = copy.GetComponentInChildren<CharacterJoint>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->connectedBody.Get(), &copy.GetTransform().GetChild(0).GetGameObject())
        << "the clone hangs from its own anchor";
    Destroy(copy);
    Step();
    EXPECT_EQ(PhysicsWorld::Current().JointCount(), 1u);
}
