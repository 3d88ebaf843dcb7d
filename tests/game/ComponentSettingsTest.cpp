// Designer settings survive a clone: every component type that content may place is read from an
// entry that moves its settings off their defaults, its object is cloned, and the clone must hold
// the same settings. A type registered without a row here fails, so a new component cannot be left
// out. References point outside the cloned object, so a clone keeps them as they are.
#include <nlohmann/json.hpp>

#include <ostream>
#include <set>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/physics/PhysicsComponents.h"
#include "finale/CharacterAnimation.h"
#include "finale/FinaleComponents.h"
#include "game/ActiveOnlyBonusLevel.h"
#include "game/BloodDropCollider.h"
#include "game/BonusStageParticle.h"
#include "game/BossSpray.h"
#include "game/BugZapper.h"
#include "game/CoursePath.h"
#include "game/CustomGravity.h"
#include "game/FlogTongueCollider.h"
#include "game/GameCamera.h"
#include "game/GateColor.h"
#include "game/GateLabel.h"
#include "game/MultiplierNetManager.h"
#include "game/PlayerFlockManager.h"
#include "game/PlayerUnitCount.h"
#include "game/SpikeBallAnimation.h"
#include "game/SwarmComponents.h"
#include "game/WorldText.h"
#include "game/VirtualCameraManager.h"
#include "tests/game/CourseFixture.h"

namespace {

using namespace CourseTest;
using Json = nlohmann::json;

// What the entries refer to; built before the entry's own object.
const Json Targets = Json::parse(R"({
  "name": "Targets",
  "children": [
    {"name": "Box", "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}]},
    {"name": "Body", "components": [{"type": "Rigidbody", "isKinematic": true}]},
    {"name": "Frame", "components": [{"type": "BlendShapeMesh"}]},
    {"name": "Mesh", "components": [{"type": "BlendShapeMesh"}]},
    {"name": "Text", "components": [{"type": "WorldText"}]},
    {"name": "Calc", "components": [{"type": "GimmickCalculator", "calcType": "Addition", "rhs": 1}]},
    {"name": "Anim", "components": [{"type": "Animator", "states": [{"name": "Move", "length": 1}]}]},
    {"name": "A"}, {"name": "B"}, {"name": "C"},
    {"name": "Unit", "active": false, "components": [{"type": "PlayerUnitNode"}]},
    {"name": "Head", "components": [{"type": "PlayerUnitNode"}]},
    {"name": "Swarm", "components": [{"type": "PlayerCollider", "collider": "../Box"},
                                     {"type": "PlayerLocomotion", "rigidbody": "../Body"}]},
    {"name": "Shot", "components": [{"type": "VirtualCamera"}, {"type": "GameCamera"}]},
    {"name": "Shot2", "components": [{"type": "VirtualCamera"}]},
    {"name": "Net", "components": [{"type": "MultiplierNet", "hp": 2, "hitInterval": 1, "collider": "../Box"}]}
  ]
})");

// One case of the clone check. The type name serves as the registry key, the printed parameter and
// the test's suffix. The entry leaves out "type", which the test adds from that name. The check is
// a plain function pointer, so a SameSettings instantiation and a hand-written function fit the
// same table.
struct Row {
    const char* type;
    Json entry;  // the component's entry on an object beside Targets
    void (*expectSameClone)(GameObject& source, GameObject& clone);
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a Row
// would be shown as raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.type; }

// The T on `object`, destroyed or not (a second goal-net manager destroys its clone at once).
template <class T>
T* Find(GameObject& object) {
    // Walks the component list itself and returns the first match, or null if there is none. The
    // dynamic_cast also accepts a type derived from T.
    for (const auto& c : object.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Compares two components through their Settings base, so state outside that struct has no part in
// the result. The source must differ from a default Settings, because otherwise a clone that
// copied nothing would pass as equal. One differing field is enough for that check, so a field
// added to a settings struct needs its own non-default value in the row.
template <class T, class Settings>
void SameSettings(GameObject& source, GameObject& clone) {
    const T* original = Find<T>(source);
    const T* copy = Find<T>(clone);
    // ASSERT leaves this function at once, which keeps the comparisons below from dereferencing
    // null.
    ASSERT_NE(original, nullptr);
    ASSERT_NE(copy, nullptr) << "the clone has no copy of the component";
    EXPECT_FALSE(static_cast<const Settings&>(*original) == Settings{}) << "the entry changes no setting";
    // The cast picks the comparison of the settings struct. References are compared along with
    // numbers, so both components must refer to the same target.
    EXPECT_TRUE(static_cast<const Settings&>(*copy) == static_cast<const Settings&>(*original));
}

// For a type whose row has an empty entry: there are no values to compare, so finding the
// component on the clone is the whole check.
void PresentInClone(GameObject&, GameObject& clone) { EXPECT_NE(Find<ActiveOnlyBonusLevel>(clone), nullptr); }

// A path is compared by the points it holds, read through Path(), instead of through a settings
// struct. The row's four points lie at z 0, 1, 2 and 3.
void SamePath(GameObject& source, GameObject& clone) {
    ASSERT_NE(Find<CoursePath>(clone), nullptr);
    EXPECT_EQ(Find<CoursePath>(clone)->Path().Points(), Find<CoursePath>(source)->Path().Points());
}

// One row for each type, since the type names the test and GoogleTest rejects duplicate names.
// Paths start at the Holder object that gets the component: "../Targets/Box" goes up to Root and
// down into Targets. A reference must name an object there that carries the component wanted, as
// "../Targets/Calc" does for a gate's calculator. To cover a new type, add a row with values off
// their defaults, and extend Targets if it refers to something new.
const Row Rows[] = {
    {"GimmickCalculator", {{"calcType", "Division"}, {"rhs", 4}}, SameSettings<GimmickCalculator, GimmickCalculatorSettings>},
    {"GateLabel", {{"calculator", "../Targets/Calc"}, {"label", "../Targets/Text"}}, SameSettings<GateLabel, GateLabelSettings>},
    {"GateColor",
     {{"calculator", "../Targets/Calc"}, {"renderer", "../Targets/Mesh"}, {"positiveMat", "P"}, {"negativeMat", "N"}},
     SameSettings<GateColor, GateColorSettings>},
    {"BloodDropCollider", {{"collider", "../Targets/Box"}}, SameSettings<BloodDropCollider, BloodDropColliderSettings>},
    {"PlayerCollider",
     {{"collider", "../Targets/Box"}, {"locomotion", "../Targets/Swarm"}, {"dropEffect", "Effects/Drop"}},
     SameSettings<PlayerCollider, PlayerColliderSettings>},
    {"BugZapper",
     {{"hp", 7}, {"hitInterval", 0.25}, {"collider", "../Targets/Box"}, {"frameRenderer", "../Targets/Frame"},
      {"netRenderer", "../Targets/Mesh"}, {"electricEffect", "../Targets/A"}, {"clashEffect", "../Targets/B"},
      {"electricShockEffect", "Effects/Shock"}, {"lockIcon", "../Targets/C"}, {"hpLabel", "../Targets/Text"}},
     SameSettings<BugZapper, BugZapperSettings>},
    {"BossSpray", {{"animator", "../Targets/Anim"}, {"sprayParticle", "../Targets/A"}, {"collider", "../Targets/Box"}},
     SameSettings<BossSpray, BossSpraySettings>},
    {"SpikeBallAnimation", {{"animator", "../Targets/Anim"}, {"startTime", 0.5}, {"speed", 2}},
     SameSettings<SpikeBallAnimation, SpikeBallAnimationSettings>},
    {"FlogTongueCollider", {{"collider", "../Targets/Box"}, {"from", "../Targets/A"}, {"to", "../Targets/B"}},
     SameSettings<FlogTongueCollider, FlogTongueColliderSettings>},
    {"CustomGravity", {{"gravity", {1, -2, 3}}}, SameSettings<CustomGravity, CustomGravitySettings>},
    {"MultiplierNet", {{"hp", 9}, {"hitInterval", 0.5}, {"collider", "../Targets/Box"}, {"netRenderer", "../Targets/Mesh"}},
     SameSettings<MultiplierNet, MultiplierNetSettings>},
    {"MultiplierNetManager", {{"nets", {"../Targets/Net", "../Targets/A"}}},
     SameSettings<MultiplierNetManager, MultiplierNetManagerSettings>},
    {"CoursePath", {{"points", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}}}, SamePath},
    {"PlayerUnitNode", {{"sensitivity", 0.7}}, SameSettings<PlayerUnitNode, PlayerUnitNodeSettings>},
    {"PlayerFlockManager",
     {{"collider", "../Targets/Swarm"}, {"prefab", "../Targets/Unit"}, {"flockHead", "../Targets/Head"}, {"stockMax", 2},
      {"space", 2}, {"spaceZ", 0.75}, {"flockSizeMax", 6}},
     SameSettings<PlayerFlockManager, PlayerFlockManagerSettings>},
    {"PlayerUnitCount",
     {{"countLabel", "../Targets/Text"}, {"target", "../Targets/A"}, {"sensitivity", 0.5}, {"gameCamera", "../Targets/Shot"}},
     SameSettings<PlayerUnitCount, PlayerUnitCountSettings>},
    {"PlayerLocomotion",
     {{"rigidbody", "../Targets/Body"}, {"horizontalLocomotion", "../Targets/A"}, {"sensitivity", 0.03}, {"limit", 6},
      {"overrun", 2}, {"multiplierSpeed", 12}},
     SameSettings<PlayerLocomotion, PlayerLocomotionSettings>},
    {"GameCamera", {{"virtualCamera", "../Targets/Shot"}}, SameSettings<GameCamera, GameCameraSettings>},
    {"VirtualCameraManager", {{"cameras", {"../Targets/Shot", "../Targets/Shot2"}}},
     SameSettings<VirtualCameraManager, VirtualCameraManagerSettings>},
    {"ActiveOnlyBonusLevel", Json::object(), PresentInClone},
    {"BonusStageParticle", {{"particles", {"Effects/Drop", "Effects/Shock"}}},
     SameSettings<BonusStageParticle, BonusStageParticleSettings>},
    {"CharacterAnimation",
     {{"animator", "../Targets/Anim"}, {"bodyRenderer", "../Targets/Frame"}, {"bodySkinRenderer", "../Targets/Mesh"},
      {"faceRenderer", "../Targets/Mesh"}, {"bossFaceRenderer", "../Targets/Frame"}},
     SameSettings<CharacterAnimation, CharacterAnimationSettings>},
};

// The engine's own types, which keep no designer settings struct: their copies are the engine's.
const std::set<std::string> EngineTypes = {"Animator", "BlendShapeMesh", "ParticleSystem", "BoxCollider",
                                           "Rigidbody", "CharacterJoint", "WorldText", "Camera", "VirtualCamera", "CameraFollowBody"};

// WithParamInterface is mixed in separately because TestWithParam brings its own Test base, while
// this suite needs CourseFixture as that base.
struct ComponentSettingsTest : CourseFixture, ::testing::WithParamInterface<Row> {
    ComponentSettingsTest() {
        // The types must be in the registry before a template reads an entry that names them.
        Physics::RegisterPhysicsComponents();
        RegisterSwarmComponents();
        RegisterFinaleComponents();
    }
};

// Builds Targets and a Holder with the row's component, clones Holder alone, then lets the row's
// own function compare the two.
TEST_P(ComponentSettingsTest, AClonedObjectKeepsEveryDesignerSetting) {
    const Row& row = GetParam();
    // The row is shared and const, so the type is added to a copy.
    Json entry = row.entry;
    entry["type"] = row.type;
    // Targets comes first among the children so that its objects exist when Holder's paths are
    // looked up. Json::array keeps the single component a list; bare braces around one value can
    // be read as the value itself.
    const Json root = {{"name", "Root"},
                       {"children", {Targets, {{"name", "Holder"}, {"components", Json::array({entry})}}}}};
    // Capturing starts before the template is made, so messages from loading and from building
    // both appear if the check below fails.
    SaveTest::LogCapture log;
    auto made = ObjectTemplate::FromContent("Stages/Settings", root);
    int problems = made->LoadProblems();
    GameObject& built = made->Instantiate(nullptr, &problems);
    // A mistyped field or a path that leads nowhere counts as a problem, so a faulty row stops
    // here with its log instead of failing later as a bad clone.
    ASSERT_EQ(problems, 0) << log.Text();
    GameObject& holder = built.GetTransform().Find("Holder")->GetGameObject();

    // The copy is placed under the same parent as the original, and Targets is not cloned, so both
    // holders share one set of targets.
    GameObject& clone = Instantiate(holder, &built.GetTransform());
    row.expectSameClone(holder, clone);
}

// The type becomes the last part of the test name, as in "/BugZapper", so one type can be run by
// filter. GoogleTest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Registered, ComponentSettingsTest, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.type); });

using RegisteredTypesTest = CourseFixture;

// The registry outlives a single test, so it is first emptied of everything but the engine's
// types, then filled by the real registering functions and compared with the table.
TEST_F(RegisteredTypesTest, EveryTypeContentMayPlaceHasARowInTheCloneCheck) {
    // Only the types the engine and the game register (other tests add stand-ins of their own).
    for (const std::string& type : ComponentRegistry::Types())
        if (!EngineTypes.contains(type)) ComponentRegistry::Unregister(type);
    // A new registering function must be called here as well, or its types would not be in the
    // list that is checked.
    Physics::RegisterPhysicsComponents();
    RegisterCourseComponents();
    RegisterSwarmComponents();
    RegisterFinaleComponents();
    // Engine types count as covered from the start; each row then adds its own type.
    std::set<std::string> covered = EngineTypes;
    for (const Row& row : Rows)
        covered.insert(row.type);
    // The comparison runs one way: each registered type must be covered, while a covered name that
    // is not registered passes here.
    for (const std::string& type : ComponentRegistry::Types())
        EXPECT_TRUE(covered.contains(type)) << type << " has no row in ComponentSettingsTest's table";
}

}  // namespace
