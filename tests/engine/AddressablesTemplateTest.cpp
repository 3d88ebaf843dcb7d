// Object templates: a tree of objects, parts and components read from a content file and built as
// real game objects; content faults are named with the address and place in the file, skipped,
// and the rest still builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentDom.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/MeshPart.h"
#include "tests/engine/AddressablesTestSupport.h"

using namespace Engine;

namespace {

// A component registered for these tests: at OnCreate it notes what it can see of the tree.
struct Probe : Component {
    std::string label;
    // Stays 0 when the content gives no "value" or one outside 0 to 100, so a rejected field can
    // be told from an accepted one.
    int value = 0;
    // Direct children only, counted at the moment OnCreate runs. A full count here shows that the
    // object tree was built before the component was added.
    std::size_t childrenAtCreate = 0;
    // Turns true only if a Body child with a Head child already carries its MeshPart when OnCreate
    // runs. In trees without those names it simply stays false.
    bool sawPartLook = false;
    void OnCreate() override {
        childrenAtCreate = GetTransform().ChildCount();
        if (Transform* body = GetTransform().Find("Body"))
            if (Transform* head = body->Find("Head"))
                sawPartLook = head->GetGameObject().GetComponent<MeshPart>();
    }
};
// Labels in the order the Probe builder ran, across every instance made in one test. It sits
// outside the fixture so the captureless builder can reach it, and its size doubles as a count of
// probes built.
std::vector<std::string> probeOrder;

struct AddressablesTemplateTest : ::testing::Test {
    AddressablesTemplateTest() {
        // The type has to be registered before a template naming it is built, so it happens in the
        // fixture's constructor, ahead of each test body.
        ComponentRegistry::Register("Probe", [](GameObject& o, const nlohmann::json&, FieldReader& r) {
            Probe& p = o.AddComponent<Probe>();
            r.Read("label", p.label);
            // The field may be absent without counting as a problem. A value such as 500 falls
            // outside 0 to 100, is reported, and leaves p.value at its default.
            r.Read("value", p.value, false, 0, 100);
            // Noted after the reads so that the label is filled in. A probe without a label still
            // adds an empty string, which keeps the count right.
            probeOrder.push_back(p.label);
        });
        // The vector outlives each fixture, so labels from an earlier test would otherwise show up
        // in this one's order and count.
        probeOrder.clear();
    }
    // The registry is reached through static functions and is not owned by the fixture, so the
    // type is taken out again for tests that run later in the same process.
    ~AddressablesTemplateTest() override { ComponentRegistry::Unregister("Probe"); }

    // Loads a template from text through a temporary content root.
    AssetHandle Load(const std::string& text, const std::string& address = "Things/001") {
        // Writing to an address replaces its text on disk, but a load is served from the cache
        // while a handle to the same asset is alive. A test that reuses the default address must
        // let the earlier handle go first to see the new text.
        content.Write(address, text);
        return Addressables::Load<ObjectTemplate>(address);
    }

    // Members are constructed in this order and destroyed in reverse, so the runtime exists before
    // the content root and outlives it.
    Runtime rt;
    ContentTest::TempContent content;
};

GameObject& Child(GameObject& o, const char* name) {
    Transform* t = o.GetTransform().Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t->GetGameObject();
}

// Compares each axis within 1e-4 rather than exactly, which leaves room for float rounding in
// values such as 0.2 or in angles that pass through a rotation.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

// The tutorial: a small character with a body, a head part and an animator.
TEST_F(AddressablesTemplateTest, AnInstanceIsATreeOfRealObjectsWithPlacementPartsAndComponents) {
    // Capturing starts before the load, so the check for no lines further down covers both reading
    // the file and building the instance.
    SaveTest::LogCapture log;
    AssetHandle h = Load(R"({
        "name": "Person", "tag": "Victim", "layer": 3,
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "components": [
            {"type": "Animator", "states": [{"name": "Stand", "length": 1}, {"name": "Idle", "length": 2, "loop": true}]},
            {"type": "Probe", "label": "root"}
        ],
        "children": [
            {"name": "Body", "position": [0, 1, 0],
             "parts": [{"name": "Head", "shape": "sphere", "color": "#ff8000", "material": "Skin",
                        "position": [0, 0.5, 0], "rotation": [10, 0, 0], "size": [0.2, 0.3, 0.4]},
                       {"shape": "box"}],
             "children": [{"name": "Hand", "scale": [1, 2, 3], "components": [{"type": "Probe", "label": "hand"}]}]},
            {"name": "Hidden", "active": false, "tag": "BiteTarget"}
        ]})");
    auto t = h.Get<ObjectTemplate>();
    ASSERT_TRUE(t);
    // Problems found while reading the file are counted on the template. Those met while building
    // an instance are reported separately, through Instantiate's second argument.
    EXPECT_EQ(t->LoadProblems(), 0);

    GameObject& parent = GameObject::Create("Loader");
    // The offset makes local and world positions differ: the root keeps its local x of 1, while
    // its world x becomes 10 + 1 = 11.
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    int problems = 0;
    GameObject& root = t->Instantiate(&parent.GetTransform(), &problems);
    EXPECT_EQ(problems, 0);
    EXPECT_TRUE(ContentTest::ContentLines(log).empty());

    EXPECT_EQ(root.Name(), "Person");
    EXPECT_EQ(root.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(root.Tag(), "Victim");
    EXPECT_EQ(root.Layer(), 3);
    ExpectNear(root.GetTransform().LocalPosition(), {1, 2, 3});
    ExpectNear(root.GetTransform().Position(), {11, 2, 3});
    ExpectNear(root.GetTransform().LocalEulerAngles(), {0, 90, 0});
    // A single number for "scale" applies to all three axes, so 2 becomes (2, 2, 2).
    ExpectNear(root.GetTransform().LocalScale(), {2, 2, 2});

    GameObject& body = Child(root, "Body");
    // Two parts and one child node make three. The assertion ends the test here on a wrong count,
    // before the children are taken by index.
    ASSERT_EQ(body.GetTransform().ChildCount(), 3u);
    // Parts come first among the children, in their order, then the child nodes.
    EXPECT_EQ(body.GetTransform().GetChild(0).GetGameObject().Name(), "Head");
    EXPECT_EQ(body.GetTransform().GetChild(1).GetGameObject().Name(), "box") << "a part without a name";
    EXPECT_EQ(body.GetTransform().GetChild(2).GetGameObject().Name(), "Hand");
    GameObject& head = Child(body, "Head");
    const MeshPart* look = head.GetComponent<MeshPart>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->shape, PrimitiveShape::Sphere);
    // In "#ff8000" the pairs are 255, 128 and 0, giving 1, 128/255 and 0. With no fourth pair,
    // alpha is 1.
    EXPECT_EQ(look->color, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(look->sharedMaterial, "Skin");
    // The root is on layer 3 but Body names no layer and gets 0, so a layer passes from a node to
    // its parts and not from a node to its child nodes.
    EXPECT_EQ(head.Layer(), 0) << "a part is on its node's layer (Body's)";
    ExpectNear(head.GetTransform().LocalPosition(), {0, 0.5f, 0});
    ExpectNear(head.GetTransform().LocalEulerAngles(), {10, 0, 0});
    // A part's "size" ends up as the local scale of its object.
    ExpectNear(head.GetTransform().LocalScale(), {0.2f, 0.3f, 0.4f});
    ExpectNear(Child(body, "Hand").GetTransform().LocalScale(), {1, 2, 3});

    GameObject& hidden = Child(root, "Hidden");
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_EQ(hidden.Tag(), "BiteTarget");

    const Animator* animator = root.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasState("Idle"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Stand") << "the first state is the default";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().length, 1.0f);

    // Components were added in tree order, once every object of the tree existed.
    EXPECT_EQ(probeOrder, (std::vector<std::string>{"root", "hand"}));
    const Probe* probe = root.GetComponent<Probe>();
    // The two are Body and Hidden; an inactive child counts as well.
    EXPECT_EQ(probe->childrenAtCreate, 2u);
    EXPECT_FALSE(probe->sawPartLook) << "the root's components come before its parts' looks";
}

TEST_F(AddressablesTemplateTest, InstancesAreIndependentAndInactiveObjectsStartWhenShown) {
    AssetHandle h =
        Load(R"({"children": [{"name": "Off", "active": false, "components": [{"type": "Probe"}]}]})");
    auto t = h.Get<ObjectTemplate>();
    GameObject& a = t->Instantiate();
    GameObject& b = t->Instantiate();
    EXPECT_EQ(a.Name(), "001") << "an unnamed root takes the last part of its address";
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    // Moving and renaming things in one instance must not show in the other: b stays at the
    // origin, and its child is still found under the name "Off".
    a.GetTransform().SetLocalPosition({5, 0, 0});
    Child(a, "Off").SetName("Changed");
    ExpectNear(b.GetTransform().LocalPosition(), {0, 0, 0});
    GameObject& off = Child(b, "Off");
    EXPECT_NE(off.GetComponent<Probe>(), nullptr) << "created even while inactive";
    // One frame passes while the object is inactive and another after it is shown, so both states
    // have been through the runtime before the count is checked.
    rt.RunFrames(1);
    off.SetActive(true);
    rt.RunFrames(1);
    // One probe for each of the two instances. Showing the object does not run the builder again.
    EXPECT_EQ(probeOrder.size(), 2u);
}

TEST_F(AddressablesTemplateTest, ContentFaultsAreNamedSkippedAndTheRestStillBuilds) {
    // Each entry holds exactly one fault, because the loop expects exactly one line and one
    // counted problem for it. Lines name the place by index path, counting from 0, and a fault in
    // the root node has no path before the field.
    const struct {
        const char* json;
        const char* line;               // the one line logged, after "Content: Things/001: "
        const char* missing = nullptr;  // an object the fault keeps out of the instance
    } cases[] = {
        {R"({"children": [{"name": "A"}, {"name": "B", "components": [{"type": "Gatee"}]}]})",
         "children[1].components[0]: unknown component type \"Gatee\""},
        {R"({"children": [{"name": "A", "position": "up"}]})",
         "children[0]: field \"position\": expected [x, y, z], three numbers from -100000 to 100000"},
        {R"({"postion": [1, 2, 3]})", "field \"postion\": unknown field (a typo?)"},
        {R"({"layer": 40})", "field \"layer\": expected an integer from 0 to 31, not 40"},
        {R"({"scale": [1, "two", 3]})",
         "field \"scale\": expected [x, y, z], three numbers from -100000 to 100000"},
        {R"({"parts": [{"name": "P", "shape": "torus"}]})",
         "parts[0]: field \"shape\": \"torus\" is not one of box, sphere, capsule, cylinder, cone", "P"},
        {R"({"parts": [{"name": "P", "shape": "box", "color": [1, 0, 2]}]})",
         "parts[0]: field \"color\": colour channel b must be a number from 0 to 1"},
        {R"({"components": [{"label": "no type"}]})", "components[0]: field \"type\": missing"},
        {R"({"components": ["Probe"]})", "components[0]: expected a component {\"type\": ...}"},
        {R"({"children": [7]})", "children[0]: expected a node object"},
        {R"({"children": {"name": "A"}})", "field \"children\": expected a list"},
        {R"({"tag": ""})", "field \"tag\": empty; use \"Untagged\""},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the lines of earlier cases out of the count.
        SaveTest::LogCapture log;
        AssetHandle loaded =
            Load(c.json);  // each case is parsed afresh: the last handle went with the last case
        auto t = loaded.Get<ObjectTemplate>();
        ASSERT_TRUE(t) << c.json;
        int problems = 0;
        GameObject& root = t->Instantiate(nullptr, &problems);
        const auto lines = ContentTest::ContentLines(log);
        ASSERT_EQ(lines.size(), 1u) << c.json;
        EXPECT_EQ(lines[0], std::string("Content: Things/001: ") + c.line);
        // A fault may be counted when the file is read or when the instance is built. The sum
        // accepts either stage but fails if the same fault is counted in both.
        EXPECT_EQ(t->LoadProblems() + problems, 1) << c.json;
        if (c.missing) {
            EXPECT_EQ(root.GetTransform().Find(c.missing), nullptr) << c.json;
        }
        Destroy(root);
        rt.RunFrames(1);
    }
}

TEST_F(AddressablesTemplateTest, BadComponentFieldsAreNamedWhenTheComponentIsBuilt) {
    // Calling get<int>() on the string "three" throws nlohmann's type error, so this builder
    // leaves by an exception instead of reporting a problem through the reader.
    ComponentRegistry::Register("Thrower", [](GameObject&, const nlohmann::json& fields, FieldReader& r) {
        r.Find("count");
        (void)fields.at("count").get<int>();  // reads around the reader, and trips on a string
    });
    AssetHandle h = Load(R"({"components": [
        {"type": "Animator", "states": [{"name": "Idle", "length": -1}, {"name": "Run", "length": 1, "lop": true}]},
        {"type": "Probe", "label": "kept", "value": 500, "valeu": 1},
        {"type": "Thrower", "count": "three"},
        {"type": "Probe", "label": "after"}
    ]})");
    // Capturing starts after the load, so the five lines expected below all come from Instantiate:
    // component fields are checked when the component is built.
    SaveTest::LogCapture log;
    int problems = 0;
    GameObject& root = h.Get<ObjectTemplate>()->Instantiate(nullptr, &problems);
    const std::vector<std::string> expected = {
        "Content: Things/001: components[0] (Animator).states[0]: field \"length\": expected a number from 0 "
        "to 100000, not -1",
        "Content: Things/001: components[0] (Animator).states[1]: field \"lop\": unknown field (a typo?)",
        "Content: Things/001: components[1] (Probe): field \"value\": expected an integer from 0 to 100, not "
        "500",
        "Content: Things/001: components[1] (Probe): field \"valeu\": unknown field (a typo?)",
    };
    auto lines = ContentTest::ContentLines(log);
    // Two faults in the Animator's states, two in the first Probe and one from the Thrower. The
    // count is asserted first because the next check takes the first four lines by position.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), expected);
    // Searching backwards from position 0 matches only at the start, which makes this a prefix
    // test. The text after the prefix is left unchecked.
    EXPECT_EQ(lines[4].rfind("Content: Things/001: components[2] (Thrower): could not be built: ", 0), 0u)
        << lines[4];
    EXPECT_EQ(problems, 5);

    const Animator* animator = root.GetComponent<Animator>();
    EXPECT_FALSE(animator->HasState("Idle")) << "a state without a usable length is left out";
    // A misspelt optional field costs a line but not the state: "lop" is reported, and Run is
    // kept.
    EXPECT_TRUE(animator->HasState("Run"));
    EXPECT_EQ(probeOrder, (std::vector<std::string>{"kept", "after"}))
        << "a failed builder stops nothing else";
    EXPECT_EQ(root.GetComponent<Probe>()->value, 0) << "a bad field keeps the component's default";
    ComponentRegistry::Unregister("Thrower");
}

TEST_F(AddressablesTemplateTest, NestingIsCappedSoHostileFilesCannotExhaustTheStack) {
    std::string deep;
    // Two hundred wrappers around an empty node give 201 nested levels, far past the cap.
    for (int i = 0; i < 200; ++i)
        deep += R"({"name": "n", "children": [)";
    deep += "{}";
    for (int i = 0; i < 200; ++i)
        deep += "]}";
    SaveTest::LogCapture log;
    AssetHandle h = Load(deep);
    ASSERT_TRUE(h.IsValid());
    const auto lines = ContentTest::ContentLines(log);
    // The whole branch below the cap is dropped with one line, not one for each lost level, and
    // the file still yields a valid handle.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nested deeper than 32 levels; dropped"), std::string::npos) << lines[0];
    int depth = 0;
    // Follows the first child down from the root, counting steps rather than nodes. With 32 levels
    // kept, the root is the first and the walk takes 31 steps, hence MaxDepth - 1.
    for (const Transform* t = &h.Get<ObjectTemplate>()->Instantiate().GetTransform(); t->ChildCount();
         t = &t->GetChild(0))
        ++depth;
    EXPECT_EQ(depth, ObjectTemplate::MaxDepth - 1);
}

// The quick reading, straight from simdjson's tree: the same template as the full reading for
// content without a problem, and nothing (so that the full reading names it) for the rest.
TEST_F(AddressablesTemplateTest, TheQuickReadingTakesCleanContentExactlyAndLeavesTheRestToTheFullReading) {
    // A case marked false must make the quick reading return null, even when the full reading
    // would accept it, as with a repeated "name". The clean case gathers the allowed forms:
    // underscore notes, exponents, one number or three for a size, colours as hex, list or object,
    // and a repeated key inside a component.
    const struct {
        const char* json;
        bool clean;
    } cases[] = {
        {R"({"name": "P", "tag": "Victim", "layer": 3, "active": false, "position": [1, -2.5, 3e2],
             "rotation": [0, 90, 0], "scale": 2, "_note": "for people", "_note2": 1,
             "parts": [{"shape": "sphere", "color": "#ff8000", "material": "Skin", "size": [0.2, 0.3, 0.4]},
                       {"name": "Lid", "shape": "box", "color": "#10203040", "size": 0.5,
                        "rotation": [-0, 0, 1]},
                       {"shape": "cone", "color": [0.5, 1, 0]},
                       {"shape": "capsule", "color": {"r": 1, "g": 0, "b": 0.25}}],
             "components": [{"type": "Probe", "label": "x", "value": 3, "type": "Probe"}],
             "children": [{"children": [{"name": "Deep", "components": [{"type": "Probe"}]}]},
                          {"name": "B"}]})",
         true},
        {R"({"name": "a", "name": "b"})", false},  // nlohmann keeps "b"; left to it
        {R"({"postion": [1, 2, 3]})", false},
        {R"({"tag": ""})", false},
        {R"({"layer": 40})", false},
        {R"({"layer": 1.0})", false},
        {R"({"layer": 18446744073709551615})", false},
        {R"({"active": 1})", false},
        {R"({"position": [1, 2]})", false},
        {R"({"position": [1, 2, 100001]})", false},
        {R"({"scale": [1, "two", 3]})", false},
        {R"({"scale": -1e6})", false},
        {R"({"name": 7})", false},
        {R"({"parts": [{"name": "P"}]})", false},
        {R"({"parts": [{"shape": "torus"}]})", false},
        {R"({"parts": [{"shape": "box", "color": "#ff80"}]})", false},
        {R"({"parts": [{"shape": "box", "color": "#gg8000"}]})", false},
        {R"({"parts": [{"shape": "box", "color": [1, 0, 2]}]})", false},
        {R"({"parts": [{"shape": "box", "shape": "box"}]})", false},
        {R"({"parts": [{"shape": "box", "colour": "#ff8000"}]})", false},
        {R"({"parts": {"shape": "box"}})", false},
        {R"({"parts": [7]})", false},
        {R"({"components": [{"type": "Gatee"}]})", false},
        {R"({"components": [{"label": "no type"}]})", false},
        {R"({"components": ["Probe"]})", false},
        {R"({"children": [7]})", false},
        {R"({"children": {"name": "A"}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        simdjson::dom::element dom;
        ASSERT_TRUE(ContentDom::Parse(c.json, dom));
        const auto quick = ObjectTemplate::FromCleanContent("Things/001", dom);
        SaveTest::LogCapture log;
        const auto full =
            ObjectTemplate::FromContent("Things/001", FieldReader::ParseObject("Things/001", c.json));
        // Fails both when a clean case is turned away and when a faulty one is taken. Past this
        // point a null result is therefore an expected one, and there is no tree to compare.
        ASSERT_EQ(quick != nullptr, c.clean);
        if (!quick) continue;
        // Confirms that the case really is free of problems by the full reading's own count, so
        // the tree comparison is between two good templates.
        EXPECT_EQ(full->LoadProblems(), 0);
        EXPECT_TRUE(quick->Root() == full->Root());
        EXPECT_EQ(quick->Address(), "Things/001");
    }

    // Deeper than the cap: left to the full reading, which drops the deep nodes with a line.
    std::string deep;
    // MaxDepth wrappers plus the innermost empty node make MaxDepth + 1 levels, the smallest
    // nesting that breaks the cap. Depth is the only thing wrong with this content.
    for (int i = 0; i < ObjectTemplate::MaxDepth; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < ObjectTemplate::MaxDepth; ++i) deep += "]}";
    simdjson::dom::element dom;
    ASSERT_TRUE(ContentDom::Parse(deep, dom));
    EXPECT_EQ(ObjectTemplate::FromCleanContent("Things/001", dom), nullptr);
}
