// Course content: every course component placed from a stage template with its references found,
// the gate dressing that follows the operation only while authoring, and the content mistakes
// reported with their place and field.
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/MeshPart.h"
#include "game/BlendShapeMesh.h"
#include "game/BloodDropCollider.h"
#include "game/BossSpray.h"
#include "game/BugZapper.h"
#include "game/CourseAuthoring.h"
#include "game/CustomGravity.h"
#include "game/FlogTongueCollider.h"
#include "game/GateColor.h"
#include "game/GateLabel.h"
#include "game/MultiplierNetManager.h"
#include "game/SpikeBallAnimation.h"
#include "game/WorldText.h"
#include "tests/core/save/SaveTestSupport.h"
#include "tests/game/CourseFixture.h"

namespace {

using namespace CourseTest;
using Json = nlohmann::json;

// Builds objects from JSON content and checks them at three points: references after placement,
// behaviour while stepping frames, and the log when an entry is wrong. Build turns a course into a
// template and then into objects, gathering the problem count, and Child walks to a node by path
// so that a test can compare it with what a component refers to. Registry and authoring mode are
// shared beyond one test, so the constructor adds a box entry only if there is none, and the
// destructor undoes that and switches authoring off.
struct CourseComponentsTest : CourseFixture {
    CourseComponentsTest() {
        // Physics registers the collider; until it does, the same entry builds a real one here.
        if (!ComponentRegistry::Has("BoxCollider")) {
            // Remembers that the entry is this fixture's own, so the destructor does not remove
            // one registered elsewhere.
            _standIn = true;
            // Reads the same three fields that the course below gives its boxes. The raw JSON
            // argument goes unused because the reader supplies the values.
            ComponentRegistry::Register("BoxCollider", [](GameObject& o, const Json&, FieldReader& r) {
                auto& box = o.AddComponent<BoxCollider>();
                Vector3 v;
                // Each setter runs only if its field was read, so an absent field leaves the
                // collider's own default. That also lets center and size share one variable.
                if (r.Read("center", v)) box.SetCenter(v);
                if (r.Read("size", v)) box.SetSize(v);
                bool trigger = false;
                if (r.Read("isTrigger", trigger)) box.SetTrigger(trigger);
            });
        }
    }
    // Runs even when a test ends early at an ASSERT, so authoring mode cannot leak into the next
    // test.
    ~CourseComponentsTest() override {
        if (_standIn) ComponentRegistry::Unregister("BoxCollider");
        CourseAuthoring::SetAuthoring(false);
    }
    // Makes a template under the path "Stages/Test", which reappears in the logged messages, and
    // instantiates it without a parent. The count is set from loading first and then handed on to
    // Instantiate.
    static GameObject& Build(const Json& course, int& problems) {
        auto t = ObjectTemplate::FromContent("Stages/Test", course);
        problems = t->LoadProblems();
        return t->Instantiate(nullptr, &problems);
    }
    // Follows a slash-separated path one name at a time. "Nets/Net0/Mesh" looks up "Nets", then
    // "Net0", then "Mesh"; with no slash left, substr takes the whole remainder and the rest
    // becomes empty, which ends the loop. An empty path gives the object itself. Callers must pass
    // a path that exists.
    static GameObject& Child(GameObject& o, const char* path) {
        Transform* t = &o.GetTransform();
        for (std::string_view rest = path; t && !rest.empty();) {
            const auto slash = rest.find('/');
            t = t->Find(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
        // GoogleTest's ASSERT needs a void function, so a function returning a reference uses
        // EXPECT.
        EXPECT_NE(t, nullptr) << path;
        return t->GetGameObject();
    }
    static Json Box(Json size) {
        return {{"type", "BoxCollider"}, {"size", std::move(size)}, {"isTrigger", true}};
    }

    bool _standIn = false;
};

// One stage with the course components set out along z: gate 10, drop 20, zapper 30, spikes 40,
// frog 50, boss 60, goal 80, nets from 90. References are paths from the node that holds the
// component: "Label" is a child, "Panel" a mesh part of the node, "../Mouth" a sibling. Some
// fields are left out on purpose of the checks below, such as the zapper's collider and the gate's
// calculator, which fall back to the node's own components. Moving or resizing an object on the
// centre line affects the playthrough.
const Json Course = Json::parse(R"({
  "name": "Course",
  "children": [
    {"name": "Gate", "tag": "Gimmick", "position": [0, 0, 10],
     "parts": [{"shape": "box", "name": "Panel", "material": "GateNegative"}],
     "components": [
       {"type": "BoxCollider", "size": [4.6, 4, 0.6], "isTrigger": true},
       {"type": "GimmickCalculator", "calcType": "Multiplication", "rhs": 2},
       {"type": "GateLabel", "label": "Label"},
       {"type": "GateColor", "renderer": "Panel", "positiveMat": "GatePositive", "negativeMat": "GateNegative"}],
     "children": [{"name": "Label", "components": [{"type": "WorldText", "text": "stored", "height": 2}]}]},
    {"name": "Drop", "position": [0, 0, 20],
     "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}, {"type": "BloodDropCollider"}]},
    {"name": "Zapper", "tag": "BreakableObstacle", "position": [0, 0, 30],
     "parts": [{"shape": "box", "name": "Frame"}, {"shape": "box", "name": "Net"}],
     "components": [
       {"type": "BoxCollider", "size": [12, 4, 1], "isTrigger": true},
       {"type": "BugZapper", "hp": 3, "hitInterval": 0.1, "frameRenderer": "Frame", "netRenderer": "Net",
        "hpLabel": "Hp", "lockIcon": "Lock", "electricEffect": "Electric", "clashEffect": "Clash"}],
     "children": [{"name": "Hp", "components": [{"type": "WorldText"}]}, {"name": "Lock"}, {"name": "Electric"},
                  {"name": "Clash", "active": false}]},
    {"name": "Boss", "position": [0, 3, 60],
     "components": [
       {"type": "Animator", "states": [{"name": "Move", "length": 1, "loop": true}, {"name": "Left", "length": 1},
                                       {"name": "Right", "length": 1}]},
       {"type": "BossSpray", "sprayParticle": "Spray", "collider": "Zone"}],
     "children": [{"name": "Spray", "active": false},
                  {"name": "Zone", "tag": "Gimmick", "active": false,
                   "components": [{"type": "BoxCollider", "size": [6, 6, 6], "isTrigger": true},
                                  {"type": "GimmickCalculator", "calcType": 1, "rhs": 3}]}]},
    {"name": "Spikes", "tag": "Gimmick", "position": [3, 0, 40],
     "components": [{"type": "Animator", "states": [{"name": "Roll", "length": 2, "loop": true}]},
                    {"type": "SpikeBallAnimation", "startTime": 0.5, "speed": 1.5}]},
    {"name": "Frog", "position": [-4, 0, 50],
     "children": [{"name": "Mouth", "position": [0, 1, 0]}, {"name": "Tip", "position": [3, 1, 0]},
                  {"name": "Tongue", "tag": "Gimmick",
                   "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 1], "isTrigger": true},
                                  {"type": "FlogTongueCollider", "from": "../Mouth", "to": "../Tip"}]}]},
    {"name": "Debris", "components": [{"type": "CustomGravity", "gravity": [0, -3, 0]}]},
    {"name": "Nets", "position": [0, 0, 90],
     "components": [{"type": "MultiplierNetManager", "nets": ["Net0", "Net1"]}],
     "children": [
       {"name": "Net0", "tag": "BreakableObstacle", "components": [
         {"type": "BoxCollider", "size": [6, 4, 1], "isTrigger": true},
         {"type": "MultiplierNet", "hp": 5, "hitInterval": 0.2, "netRenderer": "Mesh"},
         {"type": "BlendShapeMesh", "material": "Net", "weights": [0, 0]}],
        "children": [{"name": "Mesh", "components": [{"type": "BlendShapeMesh"}]}]},
       {"name": "Net1", "tag": "BreakableObstacle", "position": [0, 0, 10], "components": [
         {"type": "BoxCollider", "size": [6, 4, 1], "isTrigger": true},
         {"type": "MultiplierNet", "hp": 8, "hitInterval": 0.2}]}]},
    {"name": "Goal", "tag": "Goal", "position": [0, 0, 80],
     "components": [{"type": "BoxCollider", "size": [24, 4, 1], "isTrigger": true}]}
  ]
})");

// Checks the references first and then plays the same course, so a component that was placed but
// not wired up would show in either half.
TEST_F(CourseComponentsTest, AStageTemplatePlacesEveryCourseComponentWithItsReferences) {
    SaveTest::LogCapture log;
    int problems = 0;
    GameObject& course = Build(Course, problems);
    // Comes before the detailed checks so that a content problem is reported with its log text.
    EXPECT_EQ(problems, 0) << log.Text();

    GameObject& gate = Child(course, "Gate");
    auto* calc = gate.GetComponent<GimmickCalculator>();
    // The calculator is dereferenced below, so the test stops here if it is absent.
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->calcType, CalcType::Multiplication);
    EXPECT_EQ(calc->rhs, 2);
    // The content names no calculator for the label, so this is the one found on the gate itself.
    EXPECT_EQ(gate.GetComponent<GateLabel>()->calculator.Get(), calc);
    EXPECT_EQ(gate.GetComponent<GateLabel>()->label.Get(), Child(gate, "Label").GetComponent<WorldText>());
    // A part is reached by name like a child object, and its renderer is a MeshPart.
    EXPECT_EQ(gate.GetComponent<GateColor>()->renderer.Get(), Child(gate, "Panel").GetComponent<MeshPart>());

    GameObject& zapperObject = Child(course, "Zapper");
    auto* zapper = zapperObject.GetComponent<BugZapper>();
    ASSERT_NE(zapper, nullptr);
    EXPECT_EQ(zapper->hp, 3);
    EXPECT_FLOAT_EQ(zapper->hitInterval, 0.1f);
    EXPECT_EQ(zapper->collider.Get(), zapperObject.GetComponent<BoxCollider>())
        << "the node's own box by default";
    EXPECT_EQ(zapper->netRenderer.Get(), Child(zapperObject, "Net").GetComponent<MeshPart>());
    EXPECT_EQ(zapper->clashEffect.Get(), &Child(zapperObject, "Clash"));

    GameObject& boss = Child(course, "Boss");
    // Zone starts inactive, so this also shows that a reference to an inactive object is found.
    EXPECT_EQ(boss.GetComponent<BossSpray>()->collider.Get(),
              Child(boss, "Zone").GetComponent<BoxCollider>());
    // The content gives calcType here as the number 1 instead of a name; both forms are accepted,
    // and 1 reads as Subtraction.
    EXPECT_EQ(Child(boss, "Zone").GetComponent<GimmickCalculator>()->calcType, CalcType::Subtraction);
    EXPECT_FLOAT_EQ(Child(course, "Spikes").GetComponent<SpikeBallAnimation>()->speed, 1.5f);
    auto* tongue = Child(course, "Frog/Tongue").GetComponent<FlogTongueCollider>();
    // From the tongue, "../Mouth" goes up to the frog and down to its other child.
    EXPECT_EQ(tongue->from.Get(), &Child(course, "Frog/Mouth"));
    EXPECT_EQ(tongue->to.Get(), &Child(course, "Frog/Tip"));
    EXPECT_EQ(Child(course, "Debris").GetComponent<CustomGravity>()->gravity, Vector3(0, -3, 0));
    ASSERT_NE(Child(course, "Drop").GetComponent<BloodDropCollider>(), nullptr);

    MultiplierNetManager* nets = MultiplierNetManager::Instance();
    ASSERT_NE(nets, nullptr);
    // The size must hold before the list is indexed below.
    ASSERT_EQ(nets->nets.size(), 2u);
    EXPECT_EQ(nets->nets[1]->hp, 8);
    // Net0 carries a BlendShapeMesh of its own as well as one on its child, so this shows that the
    // named path wins over the node's own mesh.
    EXPECT_EQ(nets->nets[0]->netRenderer.Get(),
              Child(course, "Nets/Net0/Mesh").GetComponent<BlendShapeMesh>());
    EXPECT_FALSE(Child(course, "Nets").ActiveSelf()) << "hidden: the stage is switched off";

    // The placed course plays: the swarm meets the gate, the drop and the zapper in turn.
    SetUnits(10);
    Swarm swarm = MakeSwarm({0, 0, 0});
    Step();
    // The swarm is put straight onto each object in turn. Thirty frames at 0.02 s are 0.6 s; the
    // zapper needs three hits 0.1 s apart, the first at contact, so it breaks within its turn.
    for (float z : {10.0f, 20.0f, 30.0f}) {
        swarm.MoveTo({0, 0, z});
        Step(30);
    }
    EXPECT_EQ(PlayData::Instance().BloodDropCount(), 1);
    // The gate makes 10 into 20, the drop adds to its own count and leaves the units alone, and
    // the zapper takes its 3 points, leaving 17.
    EXPECT_EQ(Units(), 17) << "x2, then three units for the zapper";
    EXPECT_FALSE(zapperObject.GetComponent<BoxCollider>()->Enabled());
    EXPECT_FALSE(Child(zapperObject, "Net").GetComponent<MeshPart>()->Enabled());
    // The zapper's hold must have ended with its break, before the swarm is moved on to the goal.
    EXPECT_TRUE(swarm.locomotion->IsMovable());
    swarm.MoveTo({0, 0, 80});
    Step();
    EXPECT_EQ(Count(events, GameEvent::Goal), 1u);
}

// The stored text and material do not match the x2 operation, so a refresh in play could not go
// unnoticed.
TEST_F(CourseComponentsTest, GateDressingFollowsTheOperationOnlyWhileAuthoring) {
    int problems = 0;
    GameObject& course = Build(Course, problems);
    GameObject& gate = Child(course, "Gate");
    auto* calc = gate.GetComponent<GimmickCalculator>();
    auto* label = Child(gate, "Label").GetComponent<WorldText>();
    auto* panel = Child(gate, "Panel").GetComponent<MeshPart>();
    // Two frames give the dressing components a chance to run before the stored values are
    // checked.
    Step(2);
    EXPECT_EQ(label->text, "stored") << "in play the stored label stands";
    EXPECT_EQ(panel->sharedMaterial, "GateNegative");

    // Switching the mode changes nothing by itself here; the step after it lets the gate's
    // components rewrite the label and the panel.
    CourseAuthoring::SetAuthoring(true);
    Step();
    EXPECT_EQ(label->text, "\u00D72");
    EXPECT_EQ(panel->sharedMaterial, "GatePositive");
    // The calculator is edited in place with no notice to the label or panel; they must pick up
    // the new values in the next frame. Multiplying shows the positive material, dividing the
    // negative one.
    calc->calcType = CalcType::Division;
    calc->rhs = 4;
    Step();
    EXPECT_EQ(label->text, "\u00F74");
    EXPECT_EQ(panel->sharedMaterial, "GateNegative");

    CourseAuthoring::SetAuthoring(false);
    // This change comes after authoring ends, so the label must keep the last text it was given,
    // not follow the addition and not return to "stored".
    calc->calcType = CalcType::Addition;
    Step();
    EXPECT_EQ(label->text, "\u00F74");
    EXPECT_EQ(panel->sharedMaterial, "GateNegative");
}

// Each entry is built alone on a node, and the log must hold a message with the template, the
// component's index and type, and the field at fault.
TEST_F(CourseComponentsTest, ContentMistakesNameTheirPlaceAndField) {
    // The entry to build, and the part of the message that follows the component's place.
    struct Case {
        Json entry;
        const char* line;
    };
    // The cases cover an unknown name, a number out of range, a missing field, a limit not met, a
    // path or template not found, a wrong element in a list and a misspelt field. The limits are
    // tried at the edge: 0 where hp starts at 1, and 0 where hitInterval must be above 0. A line
    // may hold just the start of a message, since it is searched for within the log.
    const Case cases[] = {
        {{{"type", "GimmickCalculator"}, {"calcType", "Modulo"}, {"rhs", 1}},
         "field \"calcType\": \"Modulo\" is not one of Addition, Subtraction, Multiplication, Division"},
        {{{"type", "GimmickCalculator"}, {"calcType", 9}, {"rhs", 1}},
         "field \"calcType\": expected an integer from 0"},
        {{{"type", "GimmickCalculator"}, {"calcType", "Addition"}}, "field \"rhs\": missing"},
        {{{"type", "BugZapper"}, {"hp", 0}, {"hitInterval", 0.1}},
         "field \"hp\": expected an integer from 1"},
        {{{"type", "BugZapper"}, {"hp", 3}, {"hitInterval", 0}},
         "field \"hitInterval\": must be above 0 seconds"},
        {{{"type", "BugZapper"}, {"hp", 3}, {"hitInterval", 0.1}, {"frameRenderer", "Nowhere"}},
         "field \"frameRenderer\": no object at \"Nowhere\" from this node"},
        {{{"type", "BugZapper"}, {"hp", 3}, {"hitInterval", 0.1}, {"electricShockEffect", "Effects/Missing"}},
         "field \"electricShockEffect\": no effect template at \"Effects/Missing\""},
        {{{"type", "BossSpray"}}, "field \"collider\": missing; the boss needs its spray's trigger"},
        {{{"type", "FlogTongueCollider"}, {"from", ".."}}, "field \"to\": missing; the tongue needs its tip"},
        {{{"type", "MultiplierNetManager"}, {"nets", Json::array({3})}},
         "field \"nets[0]\": expected the path of a net from this node"},
        {{{"type", "GateLabel"}, {"lable", "Label"}}, "field \"lable\": unknown field (a typo?)"},
    };
    for (const Case& c : cases) {
        // Adds the entry's JSON to a failure, which shows the case that caused it.
        SCOPED_TRACE(c.entry.dump());
        // A fresh capture for each case keeps an earlier case's message from satisfying the
        // search.
        SaveTest::LogCapture log;
        int problems = 0;
        // The entry is the sole component, so its index in the message is 0.
        Build(Json{{"name", "Bad"}, {"components", Json::array({c.entry})}}, problems);
        // An entry may raise further problems besides the one meant, so the count is a minimum and
        // the text search picks out the expected one.
        EXPECT_GE(problems, 1);
        // For the last case the text sought is: Content: Stages/Test: components[0] (GateLabel):
        // field "lable": unknown field (a typo?).
        EXPECT_NE(log.Text().find(std::string("Content: Stages/Test: components[0] (") +
                                  c.entry["type"].get<std::string>() + "): " + c.line),
                  std::string::npos)
            << log.Text();
    }
}

}  // namespace
