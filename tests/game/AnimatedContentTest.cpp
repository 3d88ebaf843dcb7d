// The shipped animated models: every state the game plays on them exists, every part their clips
// key is found (a renamed node in a model would otherwise freeze it with one log line), and the
// states move what they are meant to move.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/SkinCatalogue.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/BlendShapeMesh.h"
#include "finale/FinaleComponents.h"
#include "game/MainScene.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Engine;

namespace {

struct Model {
    std::string address;
    std::vector<const char*> states;  // layer 0; the first is the one it starts in
    bool isSkin = false;  // starts in a looping Fly; Bite holds its last pose (the finale freezes it)
    bool bottomBite = false;  // the finale turns it nose up, so its Bite keeps the body level
};

std::vector<std::string> Problems(const SaveTest::LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.Lines())
        if (line.find("Content:") != std::string::npos || line.find("Animation:") != std::string::npos)
            out.push_back(line);
    return out;
}

}  // namespace

TEST(AnimatedContentTest, EveryStateOfTheShippedModelsPlaysAndFindsItsParts) {
    std::vector<Model> models = {
        {"Models/Boss", {"Move", "Left", "Right"}},
        {"Characters/001", {"Idle", "LookAt", "Slap"}},
        {"Characters/002", {"Idle", "LookAt", "Slap"}},
        {"Characters/003", {"Idle", "LookAt", "Slap"}},
        {"Characters/004", {"Idle", "LookAt", "Slap"}},
    };
    // Every skin of the catalogue has a model.
    for (const auto& skin : Zumbra::Skin::SkinCatalogue::ENTRIES)
        models.push_back({"Skins/" + std::string(skin.name), {"Fly", "Bite"}, true, skin.bottomBite});
    for (const Model& m : models) {
        SCOPED_TRACE(m.address);
        SaveTest::LogCapture log;
        Runtime rt;
        Zumbra::Game::RegisterGameComponents();
        Zumbra::Game::RegisterFinaleComponents();
        const AssetHandle handle = Addressables::Load<ObjectTemplate>(m.address);
        ASSERT_TRUE(handle);
        GameObject& model = handle.Get<ObjectTemplate>()->Instantiate();
        Animator* animator = model.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        for (const char* state : m.states) {
            ASSERT_TRUE(animator->HasState(state)) << state;
            ASSERT_NE(animator->Clip(state), nullptr) << state << " plays no clip";
        }
        // Walk through every state and back, looking for the parts that some clip moves at all.
        std::vector<Transform*> parts;
        std::vector<Matrix4> before;
        std::function<void(Transform&)> gather = [&](Transform& t) {
            parts.push_back(&t);
            for (std::size_t i = 0; i < t.ChildCount(); ++i) gather(t.GetChild(i));
        };
        gather(model.GetTransform());
        const Transform* body = model.GetTransform().Find("Body");
        const Quaternion bodyRest = body ? body->LocalRotation() : Quaternion(1, 0, 0, 0);
        rt.RunFrames(1);
        const AnimatorStateInfo start = animator->GetCurrentAnimatorStateInfo();
        EXPECT_TRUE(start.IsName(m.states.front())) << "starts in " << start.name;
        if (m.isSkin) {
            EXPECT_TRUE(start.loop) << "Fly does not loop";
            EXPECT_FALSE(animator->Clip("Bite")->loop) << "Bite loops";
        }
        for (Transform* t : parts) before.push_back(t->LocalMatrix());
        bool movedAny = false;
        for (const char* state : m.states) {
            animator->CrossFade(state, 0.1f);
            for (int frame = 0; frame < 90; ++frame) {
                rt.RunFrames(1);
                for (std::size_t i = 0; i < parts.size(); ++i) movedAny = movedAny || parts[i]->LocalMatrix() != before[i];
            }
        }
        EXPECT_TRUE(movedAny);
        if (m.bottomBite) {
            ASSERT_NE(body, nullptr);
            EXPECT_LT(glm::angle(body->LocalRotation() * glm::inverse(bodyRest)), 0.01f) << "the bite tips the body";
        }
        EXPECT_EQ(Problems(log), std::vector<std::string>{});
    }
}

TEST(AnimatedContentTest, TheCoursesHazardsAnimateAndTheZappersWearWithoutMissingParts) {
    SaveTest::LogCapture log;
    Runtime rt;
    Zumbra::Game::RegisterGameComponents();
    // Stage 22 has spike balls, frogs and zappers.
    const AssetHandle handle = Addressables::Load<ObjectTemplate>("Stages/022");
    ASSERT_TRUE(handle);
    GameObject& stage = handle.Get<ObjectTemplate>()->Instantiate();
    Transform* frog = nullptr;
    Transform* ball = nullptr;
    Transform* zapper = nullptr;
    for (std::size_t i = 0; i < stage.GetTransform().ChildCount(); ++i) {
        Transform& c = stage.GetTransform().GetChild(i);
        const std::string& name = c.GetGameObject().Name();
        if (!frog && name.rfind("Frog", 0) == 0) frog = &c;
        if (!ball && name.rfind("Spikes", 0) == 0) ball = &c;
        if (!zapper && name.rfind("Zapper", 0) == 0) zapper = &c;
    }
    ASSERT_TRUE(frog && ball && zapper);

    // Over one strike the tongue's tip goes 4.2 m out from the mouth and comes back.
    float reach = 0;
    const Vector3 ballRest = ball->Find("Ball")->LocalPosition();
    float hop = 0;
    for (int frame = 0; frame < 200; ++frame) {
        rt.RunFrames(1);
        reach = std::max(reach, glm::distance(frog->Find("Tip")->Position(), frog->Find("Mouth")->Position()));
        hop = std::max(hop, ball->Find("Ball")->LocalPosition().y - ballRest.y);
    }
    EXPECT_NEAR(reach, 4.2f, 0.05f);
    EXPECT_GT(hop, 0.3f) << "the ball hops as it rolls";

    auto* net = zapper->Find("Net")->GetGameObject().GetComponent<BlendShapeMesh>();
    ASSERT_NE(net, nullptr);
    const float barHeight = zapper->Find("Net")->Find("Bar0")->LocalScale().y;
    net->SetBlendShapeWeight(0, 100);
    EXPECT_LT(zapper->Find("Net")->Find("Bar0")->LocalScale().y, barHeight) << "a worn net's bars shrink";
    EXPECT_EQ(Problems(log), std::vector<std::string>{});
}
