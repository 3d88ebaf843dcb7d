// Blend-shape meshes: weights move and scale the model's parts from their rest placement, shapes
// add up, a clone shapes its own parts, switching the mesh off hides what it draws; and the list of
// active parts the renderer walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Runtime.h"
#include "engine/render/BlendShapeMesh.h"
#include "engine/render/MeshPart.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Engine;

namespace {

struct BlendShapeMeshTest : ::testing::Test {
    SaveTest::LogCapture log;
    Runtime rt;
    GameObject& frame = GameObject::Create("Frame");
    GameObject& top = GameObject::Create("Top", &frame.GetTransform());
    GameObject& post = GameObject::Create("Post", &frame.GetTransform());
    BlendShapeMesh* mesh = nullptr;

    void SetUp() override {
        top.GetTransform().SetLocalPosition({0, 4, 0});
        top.GetTransform().SetLocalScale({10, 0.5f, 0.5f});
        post.AddComponent<MeshPart>();
        top.AddComponent<MeshPart>();
        auto shapes = std::make_shared<BlendShapeMesh::Definition>();
        shapes->source = "Stages/Test: Frame";
        BlendShapeMesh::Shape wear{"Wear", {}};
        wear.parts.push_back({"Top", {0, -1, 0}, {1, 0.5f, 1}});
        wear.parts.push_back({"Tail", {0, 1, 0}, {1, 1, 1}});  // no such part
        BlendShapeMesh::Shape lean{"Lean", {}};
        lean.parts.push_back({"Top", {2, 0, 0}, {1, 1, 1}});
        shapes->shapes = {wear, lean};
        mesh = &frame.AddComponent<BlendShapeMesh>();
        mesh->SetShapes(shapes);
    }
    Vector3 TopAt() const { return top.GetTransform().LocalPosition(); }
};

}  // namespace

TEST_F(BlendShapeMeshTest, WeightsShapeThePartsLinearlyFromRestAndShapesAddUp) {
    mesh->SetBlendShapeWeight(0, 50);
    EXPECT_EQ(TopAt(), Vector3(0, 3.5f, 0));
    EXPECT_NEAR(top.GetTransform().LocalScale().y, 0.375f, 1e-6f);
    mesh->SetBlendShapeWeight(1, 100);
    EXPECT_EQ(TopAt(), Vector3(2, 3.5f, 0));
    mesh->SetBlendShapeWeight(0, 250);  // beyond 100 shapes as 100
    EXPECT_EQ(TopAt(), Vector3(2, 3, 0));
    mesh->SetBlendShapeWeight(0, 0);
    mesh->SetBlendShapeWeight(1, 0);
    EXPECT_EQ(TopAt(), Vector3(0, 4, 0)) << "back at rest";
    EXPECT_EQ(top.GetTransform().LocalScale(), Vector3(10, 0.5f, 0.5f));

    GameObject& copy = Instantiate(frame);
    copy.GetComponent<BlendShapeMesh>()->SetBlendShapeWeight(0, 100);
    EXPECT_EQ(copy.GetTransform().Find("Top")->LocalPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(TopAt(), Vector3(0, 4, 0)) << "the source keeps its own shape";

    int missing = 0;
    for (const std::string& line : log.Lines()) missing += line.find("\"Tail\" not found") != std::string::npos;
    EXPECT_EQ(missing, 1) << "a missing part is reported once, clones included";
}

TEST_F(BlendShapeMeshTest, SwitchedOffItHidesItsPartsAndShowsThemAgainWhenSwitchedOn) {
    post.GetComponent<MeshPart>()->SetEnabled(false);  // hidden on its own: stays hidden
    mesh->SetEnabled(false);
    EXPECT_FALSE(top.GetComponent<MeshPart>()->Enabled());
    mesh->SetEnabled(true);
    EXPECT_TRUE(top.GetComponent<MeshPart>()->Enabled());
    EXPECT_FALSE(post.GetComponent<MeshPart>()->Enabled());

    frame.SetActive(false);  // an inactive object hides everything anyway; the parts keep their flags
    frame.SetActive(true);
    EXPECT_TRUE(top.GetComponent<MeshPart>()->Enabled());
}

// The renderer walks MeshPart::Active(): a part is in it exactly while it is enabled on an object
// active in the hierarchy, clones included, and it leaves at its destruction.
TEST(MeshPartActiveTest, TheListFollowsEnablingActivationCloningAndDestruction) {
    Runtime rt;
    auto listed = [](const MeshPart& part) {
        const auto& active = MeshPart::Active();
        return std::count(active.begin(), active.end(), &part);
    };
    GameObject& model = GameObject::Create("Model");
    GameObject& wing = GameObject::Create("Wing", &model.GetTransform());
    MeshPart& body = model.AddComponent<MeshPart>();
    MeshPart& part = wing.AddComponent<MeshPart>();
    EXPECT_EQ(listed(body), 1);
    EXPECT_EQ(listed(part), 1);
    part.SetEnabled(false);
    EXPECT_EQ(listed(part), 0) << "disabled";
    part.SetEnabled(true);
    model.SetActive(false);
    EXPECT_EQ(listed(body), 0) << "its object inactive";
    EXPECT_EQ(listed(part), 0) << "a parent inactive";
    model.SetActive(true);
    EXPECT_EQ(listed(part), 1);

    GameObject& copy = Instantiate(model);
    MeshPart* copied = copy.GetTransform().Find("Wing")->GetGameObject().GetComponent<MeshPart>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(listed(*copied), 1) << "a clone's part is listed on its own";
    const std::size_t before = MeshPart::Active().size();
    Destroy(copy);
    rt.RunFrames(1);
    EXPECT_EQ(MeshPart::Active().size(), before - 2) << "the clone's two parts left with it";
    EXPECT_EQ(listed(body), 1);
    EXPECT_EQ(listed(part), 1);
}
