// Swarm content: a swarm, its course path and its cameras placed from templates by type name, with
// their references found and the run working from them; and the content mistakes reported.
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollowBody.h"
#include "engine/render/VirtualCamera.h"
#include "game/CourseComponents.h"
#include "game/GameCamera.h"
#include "game/PlayerUnitCount.h"
#include "game/SwarmComponents.h"
#include "game/VirtualCameraManager.h"
#include "game/WorldText.h"
#include "tests/game/SwarmFixture.h"

namespace {

using namespace SwarmTest;
using Json = nlohmann::json;

// The templates below name their components by type, so the constructor registers the physics,
// course and swarm types before a test builds anything. GoogleTest makes a new fixture object for
// each test, so the registration runs again each time and has to bear being repeated.
struct SwarmComponentsTest : SwarmFixture {
    SwarmComponentsTest() {
        Physics::RegisterPhysicsComponents();
        RegisterCourseComponents();
        RegisterSwarmComponents();
    }
    // `problems` is set to the template's load count, not added to, so a caller passing the same
    // variable again loses the earlier number. The same counter then goes to `Instantiate`.
    static GameObject& Build(const std::string& address, const Json& root, int& problems) {
        auto t = ObjectTemplate::FromContent(address, root);
        problems = t->LoadProblems();
        return t->Instantiate(nullptr, &problems);
    }
    // Walks a slash-separated path down from `o`, one child name per pass: "Steering/Box" finds
    // Steering, leaves "Box", then finds Box under it. An empty path gives `o` itself, and a name
    // that isn't found ends the walk and fails the expectation.
    static GameObject& Child(GameObject& o, std::string_view path) {
        Transform* t = &o.GetTransform();
        while (t && !path.empty()) {
            const auto slash = path.find('/');
            t = t->Find(path.substr(0, slash));
            // The last name has no slash, and `npos + 1` wraps round to 0. Without this check
            // "Box" would stay in `path` and be looked for again beneath Box.
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        EXPECT_NE(t, nullptr);
        return t->GetGameObject();
    }
};

// Seven points are 3n+1 with n = 2, the count a course needs. They lie straight along z for 60
// units, so a z position divided by 60 is the expected progress.
const Json Stage = Json::parse(R"({
    "name": "Stage",
    "components": [{"type": "CoursePath", "points": [[0, 0, 0], [0, 0, 10], [0, 0, 20], [0, 0, 30],
                                                     [0, 0, 40], [0, 0, 50], [0, 0, 60]]}]
})");

// Reference paths start at the object that holds the component: ".." on Count is Steering, and
// "../.." on Run is the swarm's root. Unit is inactive because it serves as the pattern for
// clones. Its sensitivity of 0.4 differs from the head's 0.3, so the test can tell which node a
// flying unit was copied from.
const Json SwarmTemplate = Json::parse(R"({
    "name": "Swarm",
    "position": [0, 1.2, 0],
    "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "PlayerLocomotion", "horizontalLocomotion": "Steering", "sensitivity": 0.02,
         "limit": 6, "overrun": 4, "multiplierSpeed": 12},
        {"type": "PlayerFlockManager", "collider": "Steering/Box", "prefab": "Unit",
         "flockHead": "Steering/Head", "stockMax": 20, "space": 0.8, "spaceZ": 0.4, "flockSizeMax": 3}
    ],
    "children": [
        {"name": "Steering", "children": [
            {"name": "Box", "tag": "Player", "components": [
                {"type": "BoxCollider", "size": [1, 2, 1], "isTrigger": true},
                {"type": "PlayerCollider", "locomotion": "../.."}]},
            {"name": "Head", "components": [{"type": "PlayerUnitNode", "sensitivity": 0.3}]},
            {"name": "Count", "position": [0, 2, 0], "components": [
                {"type": "WorldText", "height": 0.5},
                {"type": "PlayerUnitCount", "target": "..", "sensitivity": 0.5,
                 "gameCamera": "../../Cameras"}]}
        ]},
        {"name": "Unit", "active": false, "components": [{"type": "PlayerUnitNode", "sensitivity": 0.4}]},
        {"name": "Cameras", "components": [
            {"type": "GameCamera", "virtualCamera": "Run"},
            {"type": "VirtualCameraManager", "cameras": ["Run", "Bite", "Multiplier", "Result"]}],
         "children": [
            {"name": "Run", "components": [
                {"type": "VirtualCamera", "priority": 99, "follow": "../..", "lookAt": "../../Steering"},
                {"type": "CameraFollowBody", "followOffset": [0, 6, -9], "zDamping": 0.1}]},
            {"name": "Bite", "components": [{"type": "VirtualCamera", "priority": 0}]},
            {"name": "Multiplier", "components": [{"type": "VirtualCamera", "priority": 0}]},
            {"name": "Result", "components": [{"type": "VirtualCamera", "priority": 0}]},
            {"name": "Main", "tag": "MainCamera", "components": [
                {"type": "Camera", "fieldOfView": 50, "nearClip": 0.1, "farClip": 500}]}
        ]},
        {"name": "BonusArch", "components": [{"type": "ActiveOnlyBonusLevel"}, {"type": "BonusStageParticle"}]}
    ]
})");

TEST_F(SwarmComponentsTest, ASwarmFromContentFliesTheCourseFromContent) {
    int problems = 0;
    Build("Stages/Test", Stage, problems);
    GameObject& swarm = Build("Swarm", SwarmTemplate, problems);
    EXPECT_EQ(problems, 0);
    SetSpeed(30);
    SetUnits(6);
    Frames(3);

    auto* flock = swarm.GetComponent<PlayerFlockManager>();
    ASSERT_NE(flock, nullptr);
    ASSERT_EQ(flock->Units().size(), 6u);
    // The stock of 20 less the 6 units in flight.
    EXPECT_EQ(flock->IdleCount(), 14);
    EXPECT_FLOAT_EQ(flock->Units()[3]->sensitivity, 0.4f) << "cloned from the unit template";
    EXPECT_EQ(flock->Units()[0]->Prev(), Child(swarm, "Steering/Head").GetComponent<PlayerUnitNode>());
    EXPECT_EQ(flock->Units()[0]->GetTransform().Parent(), &Child(swarm, "Steering").GetTransform());
    auto* box = Child(swarm, "Steering/Box").GetComponent<Physics::BoxCollider>();
    // The lower bound is the box's width in the template, the upper one the template's
    // `flockSizeMax`.
    EXPECT_GE(box->Size().x, 1);
    EXPECT_LE(box->Size().x, 3);

    GameObject& count = Child(swarm, "Steering/Count");
    EXPECT_FALSE(count.ActiveSelf());
    Publish(GameEvent::Start);
    // The finger first has to touch at 0 for a frame, because the start of a touch steers nothing.
    // The move to 50 is then measured from there: 50 * 0.02 = 1, well inside the limit.
    Finger(true, 0);
    Frames(1);
    Finger(true, 50);  // 50 px at 0.02: one unit right
    Frames(30);        // half a second at 30 a second
    EXPECT_TRUE(count.ActiveSelf());
    EXPECT_EQ(count.GetComponent<WorldText>()->text, "6");
    EXPECT_NEAR(Child(swarm, "Steering").GetTransform().LocalPosition().x, 1, 1e-5f);
    // At speed 30 a fixed step of 0.02 s covers 0.6 units, so the tolerance of 0.7 allows for one
    // step more or less around 0.5 s * 30 = 15.
    EXPECT_NEAR(swarm.GetTransform().Position().z, 15, 0.7f);
    // The course lies at y = 0, so this shows that the swarm keeps its own starting height.
    EXPECT_FLOAT_EQ(swarm.GetTransform().Position().y, 1.2f);
    // 15 of 60 units is 0.25. One step is 0.01 of the course, again just within the tolerance.
    EXPECT_NEAR(PlayData::Instance().Progress(), 0.25f, 0.012f);

    auto* cameras = Child(swarm, "Cameras").GetComponent<VirtualCameraManager>();
    ASSERT_EQ(cameras->cameras.size(), 4u);
    // Switching has to do both halves: lower Run from its 99 to 0 and raise Bite to 99. Otherwise
    // two cameras would share the top priority.
    cameras->Switch(VirtualCameraManager::CameraType::Bite);
    EXPECT_EQ(Child(swarm, "Cameras/Run").GetComponent<VirtualCamera>()->priority, 0);
    EXPECT_EQ(Child(swarm, "Cameras/Bite").GetComponent<VirtualCamera>()->priority, 99);
    EXPECT_FLOAT_EQ(Child(swarm, "Cameras").GetComponent<GameCamera>()->ZDamping(),
                    GameCamera::DampingFor(6));
    auto* run = Child(swarm, "Cameras/Run").GetComponent<VirtualCamera>();
    EXPECT_EQ(run->follow.Get(), &swarm);
    EXPECT_EQ(run->lookAt.Get(), &Child(swarm, "Steering"));
    EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, 50);
    EXPECT_FALSE(Child(swarm, "BonusArch").ActiveSelf()) << "not a bonus level";
}

TEST_F(SwarmComponentsTest, MistakesAreReportedAndTheirFieldsKeepTheirDefaults) {
    struct Case {
        const char* name;
        Json entry;
    };
    // The entries are kept to a single mistake where possible. Five points are 3n+2 with n = 1,
    // while the bad point sits in a list of four, a valid count, so that its two numbers alone are
    // at fault. `Json::array` is spelled out for the one-item effect list because braces around a
    // single value may be read as that value instead of a list.
    const Case cases[] = {
        {"a path of 3n+2 points",
         {{"type", "CoursePath"}, {"points", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}}}},
        {"a bad point", {{"type", "CoursePath"}, {"points", {{0, 0, 0}, {0, 0}, {0, 0, 2}, {0, 0, 3}}}}},
        {"no points", {{"type", "CoursePath"}}},
        {"no unit template", {{"type", "PlayerFlockManager"}, {"flockHead", ""}}},
        {"a path to nowhere", {{"type", "PlayerUnitCount"}, {"target", "Nowhere"}}},
        {"a negative stock",
         {{"type", "PlayerFlockManager"}, {"prefab", ""}, {"flockHead", ""}, {"stockMax", -1}}},
        {"a camera list that is not one", {{"type", "VirtualCameraManager"}, {"cameras", "Run"}}},
        {"a missing effect", {{"type", "BonusStageParticle"}, {"particles", Json::array({"Effects/None"})}}},
        {"a typo", {{"type", "CameraFollowBody"}, {"zDampng", 1}}},
    };
    for (const Case& c : cases) {
        int problems = 0;
        // Every entry gets an object of its own, so a reported problem belongs to the case named
        // in the message.
        GameObject& o = Build("Stages/Bad", Json{{"components", Json::array({c.entry})}}, problems);
        EXPECT_GE(problems, 1) << c.name;
        // A course with unusable points is not added at all, rather than added with a default
        // path.
        if (c.entry["type"] == "CoursePath") {
            EXPECT_EQ(o.GetComponent<CoursePath>(), nullptr) << c.name;
        }
        if (auto* flock = o.GetComponent<PlayerFlockManager>()) {
            // 100 is the default, so the -1 must not have been stored. The case without a unit
            // template gives no stock and ends at the same number.
            EXPECT_EQ(flock->stockMax, 100) << c.name;
        }
        Destroy(o);
    }
    // Runs the scene once more after the loop has destroyed the badly described objects.
    Frames(1);
}

}  // namespace
