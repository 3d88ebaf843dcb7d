// Content entries of the engine's own components (Animator, BlendShapeMesh, ParticleSystem): what
// they read, and mistakes named by place and field with the rest of the entry still used.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/BlendShapeMesh.h"
#include "engine/render/ParticleSystem.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Engine;
using Json = nlohmann::json;

namespace {

// Builds the node as an object without a parent. The name "Models/Test" is what the log lines
// quote as the place of a mistake, so the expected texts below depend on it. Callers make a
// Runtime first and start problems at 0.
GameObject& Build(const Json& node, int& problems) {
    return ObjectTemplate::FromContent("Models/Test", node)->Instantiate(nullptr, &problems);
}

}  // namespace

TEST(EngineComponentsTest, AParticleSystemAndABlendShapeMeshReadTheirFields) {
    Runtime rt;
    int problems = 0;
    // The bursts are listed out of time order, and size and scale are given as single numbers, to
    // cover sorting and the short forms along with the plain fields.
    GameObject& o = Build(Json::parse(R"({"children": [{"name": "Top"}], "components": [
        {"type": "ParticleSystem", "maxParticles": 30, "lifetime": [0.2, 0.4], "size": 0.5, "bursts": [[0.5, 4], [0, 6]],
         "sizeOverLife": [[0, 1], [1, 0]], "space": "world", "blend": "additive", "seed": 9, "playOnAwake": false},
        {"type": "BlendShapeMesh", "weights": [25], "shapes": [{"name": "Wear", "parts": [{"path": "Top", "offset": [0, -2, 0], "scale": 2}]}]}]})"),
                         problems);
    EXPECT_EQ(problems, 0);
    const ParticleSystem* p = o.GetComponent<ParticleSystem>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->maxParticles, 30);
    EXPECT_FLOAT_EQ(p->lifetime.max, 0.4f);
    // A single number is accepted where a range is, and it becomes the lower end here.
    EXPECT_FLOAT_EQ(p->size.min, 0.5f);
    ASSERT_EQ(p->bursts.size(), 2u);
    EXPECT_EQ(p->bursts[0].count, 6) << "bursts in time order";
    // Halfway between the keys [0, 1] and [1, 0] the factor is interpolated linearly to 0.5.
    EXPECT_FLOAT_EQ(p->SizeFactor(0.5f), 0.5f);
    EXPECT_EQ(p->space, ParticleSystem::Space::World);
    EXPECT_EQ(p->blend, ParticleSystem::Blend::Additive);
    EXPECT_EQ(p->seed, 9u);
    // No frame has run yet; this shows that playOnAwake false keeps the system from starting as it
    // is built.
    EXPECT_FALSE(p->IsPlaying());

    const BlendShapeMesh* mesh = o.GetComponent<BlendShapeMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->BlendShapeCount(), 1);
    // Weight 25 is a quarter of the shape: the offset -2 gives -0.5 from a rest position of 0.
    // Nobody calls SetBlendShapeWeight here, so building alone must apply it.
    EXPECT_EQ(o.GetTransform().Find("Top")->LocalPosition(), Vector3(0, -0.5f, 0)) << "the weight in the file applies";
    // The scale moves from 1 towards 2 by the same quarter, 1 + 0.25 * (2 - 1) = 1.25, on all
    // three axes because the file gives one number.
    EXPECT_EQ(o.GetTransform().Find("Top")->LocalScale(), Vector3(1.25f));
}

TEST(EngineComponentsTest, MistakesAreNamedAndTheRestOfTheEntryIsUsed) {
    // entry is the JSON of one component, and line is a part of the log text it must cause, not
    // the whole message.
    struct Case {
        const char* entry;
        const char* line;
    };
    // Each entry carries one kind of mistake, so a missing message points at one check. The list
    // with nine shapes is the smallest that breaks the limit of 8, hence the complaint about index
    // 8. Rewording a message in the engine means changing its text here.
    const Case cases[] = {
        {R"({"type": "ParticleSystem", "lifetime": [2, 1]})", "field \"lifetime\": expected a number or [min, max]"},
        {R"({"type": "ParticleSystem", "blend": "glow"})", "field \"blend\": \"glow\" is not one of alpha, additive"},
        {R"({"type": "ParticleSystem", "bursts": [[0, -3]]})", "field \"bursts\": burst 0: expected [time, count]"},
        {R"({"type": "ParticleSystem", "sizeOverLife": [[2, 1]]})", "field \"sizeOverLife\": key 0"},
        {R"({"type": "ParticleSystem", "maxParticles": 1000000})", "field \"maxParticles\": expected an integer from 0"},
        {R"({"type": "ParticleSystem", "sped": 3})", "field \"sped\": unknown field (a typo?)"},
        {R"({"type": "BlendShapeMesh", "weights": "full"})", "field \"weights\": expected a list of at most 8 numbers"},
        {R"({"type": "BlendShapeMesh", "shapes": [{"parts": [{"offset": [0, 1, 0]}]}]})",
         "shapes[0].parts[0]: field \"path\": missing"},
        {R"({"type": "BlendShapeMesh", "shapes": [{}, {}, {}, {}, {}, {}, {}, {}, {}]})", "shapes[8]: more than 8 shapes"},
        {R"({"type": "Animator", "states": [{"name": "Go", "clip": {"curves": [{"path": "A", "rotation": [[0, [1, 2]]]}]}}]})",
         "states[0].clip.curves[0]: field \"rotation\": key 0: expected [time, [x, y, z] in degrees]"},
        {R"({"type": "Animator", "states": [{"name": "Go", "clip": {"curves": [{"path": "A", "position": [[1, [0, 0, 0]], [0, [1, 0, 0]]]}]}}]})",
         "field \"position\": keys out of time order; sorted"},
        {R"({"type": "Animator", "states": [{"name": "Go", "clip": {"curves": [{"path": "A"}]}}]})",
         "states[0].clip.curves[0]: no keys; the curve is skipped"},
        {R"({"type": "Animator", "states": [{"name": "Go", "clip": 7}]})", "states[0].clip: expected a clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new capture for each case, so a message from an earlier entry cannot satisfy this one.
        // Declared before the Runtime, it is also destroyed after it.
        SaveTest::LogCapture log;
        Runtime rt;
        int problems = 0;
        const Json entry = Json::parse(c.entry);
        // The inner braces form a key and value pair, which makes an object; Json::array keeps the
        // single entry a list, as "components" needs.
        GameObject& o = Build(Json{{"components", Json::array({entry})}}, problems);
        // At least one, since the exact count is not what this test fixes.
        EXPECT_GE(problems, 1);
        const std::string type = entry["type"].get<std::string>();
        // The place and the field are looked for separately: this part must name the model, the
        // index of the component and its type.
        EXPECT_NE(log.Text().find("Content: Models/Test: components[0] (" + type + ")"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.line), std::string::npos) << log.Text();
        rt.RunFrames(2);  // and nothing breaks when it runs
        // Only the particle system is also checked for still being there; for the other types,
        // running the frames is the check.
        if (type == "ParticleSystem") {
            EXPECT_NE(o.GetComponent<ParticleSystem>(), nullptr);
        }
    }
}
