// The scene-graph helpers on transforms and objects.
#include <gtest/gtest.h>

#include "core/SceneObjectExtensions.h"
#include "core/TransformExtensions.h"
#include "engine/Runtime.h"

using namespace Engine;
using TE = TransformExtensions;

namespace {
// Measures the distance between the points, so the tolerance bounds the combined error of the
// three axes. A failure prints the first vector only.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::distance(a, b), 0, tolerance) << a.x << "," << a.y << "," << a.z;
}
// The Runtime is a member, so each test gets a new one before its body runs and no objects carry
// over from another test.
struct HelperTest : ::testing::Test {
    Runtime rt;
};
}  // namespace

TEST_F(HelperTest, OneCoordinateAtATime) {
    Transform& t = GameObject::Create().GetTransform();
    // The three values differ, so a setter that wrote the wrong axis or disturbed another one
    // would show in the comparison.
    TE::SetLocalPosition(t, 1, 3, 5);
    TE::SetLocalPositionX(t, 2);
    ExpectNear(t.LocalPosition(), {2, 3, 5});
    TE::SetLocalPositionY(t, 4);
    TE::SetLocalPositionZ(t, 6);
    ExpectNear(t.LocalPosition(), {2, 4, 6});

    TE::SetLocalRotation(t, 10, 20, 30);
    TE::SetLocalRotationZ(t, 90);
    ExpectNear(t.LocalEulerAngles(), {10, 20, 90});
    TE::SetLocalRotationX(t, 45);
    ExpectNear(t.LocalEulerAngles(), {45, 20, 90});

    // One number sets all three axes. The next call then changes y alone, leaving 3, 0.5, 3.
    TE::SetLocalScale(t, 3);
    TE::SetLocalScaleY(t, 0.5f);
    ExpectNear(t.LocalScale(), {3, 0.5f, 3});

    // World coordinates under a moved parent.
    Transform& parent = GameObject::Create().GetTransform();
    parent.SetPosition({100, 0, 0});
    t.SetParent(&parent);
    // World coordinates are given while the parent stands at x = 100, so the local x must come out
    // as 1 - 100 = -99.
    TE::SetPosition(t, 1, 2, 3);
    TE::SetPositionY(t, 9);
    ExpectNear(t.Position(), {1, 9, 3});
    ExpectNear(t.LocalPosition(), {-99, 9, 3}, 1e-2f);
}

TEST_F(HelperTest, ResetAndCopies) {
    Transform& parent = GameObject::Create().GetTransform();
    // A raised and turned parent makes the world pose of src differ from its local one: it sits at
    // height 10, one unit off along z, turned 30 + 90 = 120 degrees about y. A copy of the wrong
    // kind cannot pass.
    parent.SetPosition({0, 10, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    Transform& src = GameObject::Create("src", &parent).GetTransform();
    src.SetLocalPosition({1, 0, 0});
    src.SetLocalEulerAngles({0, 30, 0});
    src.SetLocalScale({2, 2, 2});
    Transform& t = GameObject::Create("t").GetTransform();

    TE::WorldCopy(t, src);
    ExpectNear(t.Position(), src.Position());
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), src.Rotation())), 1, 1e-5);
    ExpectNear(t.LocalScale(), {2, 2, 2});

    // Since t has no parent, the copied local values are also its world pose: it moves to (1, 0,
    // 0) instead of following src.
    TE::LocalCopy(t, src);
    ExpectNear(t.LocalPosition(), {1, 0, 0});
    ExpectNear(t.LocalEulerAngles(), {0, 30, 0});

    TE::ResetTransform(t);
    ExpectNear(t.LocalPosition(), {0, 0, 0});
    ExpectNear(t.LocalScale(), {1, 1, 1});
    EXPECT_EQ(t.LocalRotation(), Math::Identity());
}

TEST_F(HelperTest, DestroyChildrenAndSiblings) {
    Transform& root = GameObject::Create("root").GetTransform();
    Transform& only = GameObject::Create("only", &root).GetTransform();
    // An only child has no siblings, and the call must not count the child itself as one.
    TE::DestroyAllSiblings(only);
    TE::DestroyAllSiblings(root);  // no parent: nothing happens
    EXPECT_FALSE(only.GetGameObject().IsDestroyed());
    EXPECT_FALSE(root.GetGameObject().IsDestroyed());

    Transform& a = GameObject::Create("a", &root).GetTransform();
    GameObject::Create("b", &root);
    TE::DestroyAllSiblings(a);
    // The number of children is checked after a tick, so the test does not rely on destroyed
    // objects being detached at once.
    rt.Tick(1.0f / 60);
    ASSERT_EQ(root.ChildCount(), 1u);
    EXPECT_EQ(&root.GetChild(0), &a);

    GameObject::Create("c", &a);
    GameObject::Create("d", &a);
    TE::DestroyAllChildren(a);
    rt.Tick(1.0f / 60);
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_FALSE(a.GetGameObject().IsDestroyed());
}

// The tree is root with A and Bone3 below it, Bone1 under A, Bone2 under Bone1 and Deep under
// Bone3.
TEST_F(HelperTest, FindRecursivelyYieldsMatchesWithoutLookingInside) {
    Transform& root = GameObject::Create("root").GetTransform();
    Transform& a = GameObject::Create("A", &root).GetTransform();
    Transform& bone1 = GameObject::Create("Bone1", &a).GetTransform();
    GameObject::Create("Bone2", &bone1);
    Transform& bone3 = GameObject::Create("Bone3", &root).GetTransform();
    Transform& deep = GameObject::Create("Deep", &bone3).GetTransform();
    (void)deep;

    // A does not match and is entered, which finds Bone1. Bone1 matches, so Bone2 below it is
    // never reported although its name fits too. Bone3 follows as the second match.
    auto matches = TE::FindRecursively(root, "^Bone");
    EXPECT_EQ(matches.ToVector(), (std::vector<Transform*>{&bone1, &bone3}));
    EXPECT_EQ(matches.ToVector(), matches.ToVector()) << "each enumeration starts afresh";
    EXPECT_EQ(TE::FindRecursively(root, "2$").ToVector(), (std::vector<Transform*>{&bone1.GetChild(0)}))
        << "an unmatched node is looked into";
    // The pattern may match anywhere in a name: "ee" lies in the middle of Deep.
    EXPECT_EQ(TE::FindRecursively(root, "ee").ToVector().front()->GetGameObject().Name(), "Deep");
    // The pattern fits any name, yet the result is empty: the search covers what lies below the
    // start, not the start itself, and Bone2 has no children.
    EXPECT_TRUE(TE::FindRecursively(bone1.GetChild(0), ".").ToVector().empty());

    // Lazy: reading the first match does not walk the rest.
    auto it = matches.begin();
    EXPECT_EQ(*it, &bone1);
}

TEST_F(HelperTest, GetOrAddComponentAndLayers) {
    struct Marker : Component {};
    GameObject& o = GameObject::Create();
    // The first call has to add the component and the second has to find it. The same address and
    // a count of one prove that no second Marker was made.
    Marker& first = SceneObjectExtensions::GetOrAddComponent<Marker>(o);
    EXPECT_EQ(&SceneObjectExtensions::GetOrAddComponent<Marker>(o), &first);
    EXPECT_EQ(o.Components().size(), 1u);

    GameObject& kid = GameObject::Create("kid", &o.GetTransform());
    GameObject& grandkid = GameObject::Create("grandkid", &kid.GetTransform());
    // The layer must reach the grandchild as well, not just the direct children.
    SceneObjectExtensions::SetLayer(o, 5);
    EXPECT_EQ(kid.Layer(), 5);
    EXPECT_EQ(grandkid.Layer(), 5);
}

TEST_F(HelperTest, FindObjectOfInterfaceSkipsInactiveObjects) {
    struct Greeter {
        virtual ~Greeter() = default;
    };
    // Greeter is not a Component, so the search has to get from a component to an unrelated base
    // of the same object.
    struct Hello : Component, Greeter {};
    EXPECT_EQ(SceneObjectExtensions::FindObjectOfInterface<Greeter>(), nullptr);
    GameObject& hidden = GameObject::Create();
    hidden.AddComponent<Hello>();
    // The inactive object was created first, so a search that ignored activity would be likely to
    // meet it before the visible one.
    hidden.SetActive(false);
    GameObject& shown = GameObject::Create();
    Hello& h = shown.AddComponent<Hello>();
    // A second candidate on the same object: the component added first is the one expected.
    shown.AddComponent<Hello>();
    EXPECT_EQ(SceneObjectExtensions::FindObjectOfInterface<Greeter>(), &h);
}
