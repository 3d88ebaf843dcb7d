// CourseComponents: the builders of the course's component entries. References to other objects
// are paths relative to the entry's node ("" the node itself, ".." its parent, "Frame/Net" a
// descendant by names); components on them are looked up when first used, because the components of
// a node's children are added after the node's own.
#include "game/CourseComponents.h"

#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/ContentPaths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/BloodDropCollider.h"
#include "game/BossSpray.h"
#include "game/BugZapper.h"
#include "game/CustomGravity.h"
#include "game/FlogTongueCollider.h"
#include "game/GateColor.h"
#include "game/GateLabel.h"
#include "game/GimmickCalculator.h"
#include "game/MultiplierNet.h"
#include "game/MultiplierNetManager.h"
#include "game/PlayerCollider.h"
#include "game/PlayerLocomotion.h"
#include "game/SpikeBallAnimation.h"
#include "game/WorldText.h"

namespace Zumbra::Game {

namespace {

using Engine::FieldReader;
using Engine::GameObject;
using Json = nlohmann::json;

using namespace ContentPaths;

// Changes `out` only when a template loads: an absent field, an empty address and a failed load
// all keep the value the caller had. Of these, only the failed load is reported here.
void ReadEffect(FieldReader& r, const char* field, EffectTemplate& out) {
    std::string address;
    if (!r.Read(field, address) || address.empty()) return;
    EffectTemplate effect = EffectTemplate::Load(address);
    if (!effect) {
        r.FieldProblem(field, "no effect template at \"" + address + "\"");
        return;
    }
    out = std::move(effect);
}

// The calculator of a gate: the named object's, or by default the one on the node or its nearest
// ancestor. Components above this node are in place already; this node's may follow this entry, so
// with none found the node's own is looked up when first used.
ComponentRef<GimmickCalculator> ReadCalculator(FieldReader& r, GameObject& node) {
    // A "calculator" field settles the matter: if its path leads to no object, the returned
    // reference is empty, and neither this node nor its ancestors are tried.
    if (r.Has("calculator")) {
        ComponentRef<GimmickCalculator> ref;
        ReadRef(r, node, "calculator", ref);
        return ref;
    }
    if (auto* own = node.GetComponent<GimmickCalculator>()) return own;
    // Starts at the parent and climbs, so the nearest calculator wins: with one on the parent and
    // one on the grandparent, the parent's is taken. The result is bound to that very component,
    // with no lookup left for later.
    for (Engine::Transform* t = node.GetTransform().Parent(); t; t = t->Parent())
        if (auto* found = t->GetGameObject().GetComponent<GimmickCalculator>()) return found;
    // Holds just the node. Each Get() searches its components again until a calculator has been
    // added, then keeps the one it found.
    return ComponentRef<GimmickCalculator>::On(node);
}

// The hits a zapper and a goal net share: hit points, their rhythm and the body.
void ReadHits(FieldReader& r, GameObject& node, UnitDrainSettings& hits) {
    r.Read("hp", hits.hp, true, 1, 1000000);
    float interval = 0;
    // Read into a local first, because the range passed to Read starts at 0 while a usable
    // interval must be above it. An interval of 0.5 is stored; a 0 is reported and leaves
    // hits.hitInterval as it was.
    if (r.Read("hitInterval", interval, true, 0, 60)) {
        if (interval > 0)
            hits.hitInterval = interval;
        else
            r.FieldProblem("hitInterval", "must be above 0 seconds");
    }
    // The box may be added by a later entry of the same node, since the reference stores the
    // object and looks for the collider at first use.
    hits.collider = ReadRefOrSelf<Engine::Physics::BoxCollider>(r, node, "collider");
}

// Each reader fills one component's settings from its entry; RegisterSettings makes the component
// with them.

void ReadGimmickCalculator(FieldReader& r, GameObject&, GimmickCalculatorSettings& calc) {
    // Content may give the operation as its stored number or by name: 2 and "Multiplication" both
    // end as CalcType::Multiplication. Anything but a JSON number, a missing field included, goes
    // to ReadChoice, which treats the field as required.
    const auto type = r.Object().find("calcType");
    if (type != r.Object().end() && type->is_number()) {
        int value = 0;
        // The bounds 0 and 3 are the first and last CalcType values, which is what makes the cast
        // valid. A new operation needs a higher bound here and its name in the list below.
        if (r.Read("calcType", value, true, 0, 3)) calc.calcType = static_cast<CalcType>(value);
    } else {
        r.ReadChoice("calcType", calc.calcType,
                     {{"Addition", CalcType::Addition},
                      {"Subtraction", CalcType::Subtraction},
                      {"Multiplication", CalcType::Multiplication},
                      {"Division", CalcType::Division}},
                     true);
    }
    r.Read("rhs", calc.rhs, true, -100000, 100000);
}

// The calculator is searched for when not named, but the label has no such default: without its
// field the reference stays empty.
void ReadGateLabel(FieldReader& r, GameObject& o, GateLabelSettings& label) {
    label.calculator = ReadCalculator(r, o);
    ReadRef(r, o, "label", label.label);
}

void ReadGateColor(FieldReader& r, GameObject& o, GateColorSettings& color) {
    color.calculator = ReadCalculator(r, o);
    ReadRef(r, o, "renderer", color.renderer);
    r.Read("positiveMat", color.positiveMat);
    r.Read("negativeMat", color.negativeMat);
}

// Asks for the base Collider type, so a collider of another shape than a box is accepted too; the
// lookup takes the first one on the object.
void ReadBloodDropCollider(FieldReader& r, GameObject& o, BloodDropColliderSettings& drop) {
    drop.collider = ReadRefOrSelf<Engine::Physics::Collider>(r, o, "collider");
}

void ReadPlayerCollider(FieldReader& r, GameObject& o, PlayerColliderSettings& swarm) {
    swarm.collider = ReadRefOrSelf<Engine::Physics::BoxCollider>(r, o, "collider");
    ReadRef(r, o, "locomotion", swarm.locomotion);
    ReadEffect(r, "dropEffect", swarm.dropEffect);
}

void ReadBugZapper(FieldReader& r, GameObject& o, BugZapperSettings& zapper) {
    // BugZapperSettings derives from UnitDrainSettings, so ReadHits fills that base part in place
    // and the lines below add only the zapper's looks.
    ReadHits(r, o, zapper);
    ReadRef(r, o, "frameRenderer", zapper.frameRenderer);
    ReadRef(r, o, "netRenderer", zapper.netRenderer);
    ReadObject(r, o, "electricEffect", zapper.electricEffect);
    ReadObject(r, o, "clashEffect", zapper.clashEffect);
    ReadEffect(r, "electricShockEffect", zapper.electricShockEffect);
    ReadObject(r, o, "lockIcon", zapper.lockIcon);
    ReadRef(r, o, "hpLabel", zapper.hpLabel);
}

void ReadBossSpray(FieldReader& r, GameObject& o, BossSpraySettings& boss) {
    boss.animator = ReadRefOrSelf<Engine::Animator>(r, o, "animator");
    ReadObject(r, o, "sprayParticle", boss.sprayParticle);
    // Has() catches an absent field, which ReadRef would pass over silently; a path that names no
    // object is reported by ReadRef itself.
    if (!r.Has("collider")) r.FieldProblem("collider", "missing; the boss needs its spray's trigger");
    ReadRef(r, o, "collider", boss.collider);
}

void ReadSpikeBallAnimation(FieldReader& r, GameObject& o, SpikeBallAnimationSettings& ball) {
    ball.animator = ReadRefOrSelf<Engine::Animator>(r, o, "animator");
    r.Read("startTime", ball.startTime);
    r.Read("speed", ball.speed);
}

void ReadFlogTongueCollider(FieldReader& r, GameObject& o, FlogTongueColliderSettings& tongue) {
    tongue.collider = ReadRefOrSelf<Engine::Physics::BoxCollider>(r, o, "collider");
    // Both ends are checked before either is read, so an entry lacking both gets two messages.
    // With either end empty, FlogTongueCollider::LateUpdate returns without touching the box.
    if (!r.Has("from")) r.FieldProblem("from", "missing; the tongue needs its mouth");
    if (!r.Has("to")) r.FieldProblem("to", "missing; the tongue needs its tip");
    ReadObject(r, o, "from", tongue.from);
    ReadObject(r, o, "to", tongue.to);
}

void ReadCustomGravity(FieldReader& r, GameObject&, CustomGravitySettings& gravity) {
    r.Read("gravity", gravity.gravity);
}

void ReadMultiplierNet(FieldReader& r, GameObject& o, MultiplierNetSettings& net) {
    ReadHits(r, o, net);
    ReadRef(r, o, "netRenderer", net.netRenderer);
}

// Read before the manager is added: a second manager destroys its own object as it is created.
void ReadMultiplierNetManager(FieldReader& r, GameObject& o, MultiplierNetManagerSettings& manager) {
    // No "nets" field is accepted without a message and leaves the list as it is.
    const Json* list = r.Find("nets");
    if (!list) return;
    if (!list->is_array()) {
        r.FieldProblem("nets", "expected a list of paths to the nets");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        // The type is tested before get, which throws on a JSON value that is not a string.
        GameObject* target = entry.is_string() ? FindRelative(o, entry.get<std::string>()) : nullptr;
        if (!target) {
            r.FieldProblem("nets[" + std::to_string(i) + "]", "expected the path of a net from this node");
            // One bad entry doesn't cost the rest, but positions then shift: if nets[1] of three
            // is bad, the third path becomes the second reference in manager.nets.
            continue;
        }
        manager.nets.push_back(ComponentRef<MultiplierNet>::On(*target));
    }
}

// Adds the component first and reads straight into its fields, unlike the settings readers, so it
// is registered with Register rather than RegisterSettings.
void BuildWorldText(GameObject& o, const Json&, FieldReader& r) {
    auto& text = o.AddComponent<WorldText>();
    r.Read("text", text.text);
    r.Read("color", text.color);
    r.Read("height", text.height, false, 0, 1000);
}

}  // namespace

// The quoted names are the type names that stage content uses, so changing one means changing the
// content with it.
void RegisterCourseComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSettings<GimmickCalculator>("GimmickCalculator", ReadGimmickCalculator);
    ComponentRegistry::RegisterSettings<GateLabel>("GateLabel", ReadGateLabel);
    ComponentRegistry::RegisterSettings<GateColor>("GateColor", ReadGateColor);
    ComponentRegistry::RegisterSettings<BloodDropCollider>("BloodDropCollider", ReadBloodDropCollider);
    ComponentRegistry::RegisterSettings<PlayerCollider>("PlayerCollider", ReadPlayerCollider);
    ComponentRegistry::RegisterSettings<BugZapper>("BugZapper", ReadBugZapper);
    ComponentRegistry::RegisterSettings<BossSpray>("BossSpray", ReadBossSpray);
    ComponentRegistry::RegisterSettings<SpikeBallAnimation>("SpikeBallAnimation", ReadSpikeBallAnimation);
    ComponentRegistry::RegisterSettings<FlogTongueCollider>("FlogTongueCollider", ReadFlogTongueCollider);
    ComponentRegistry::RegisterSettings<CustomGravity>("CustomGravity", ReadCustomGravity);
    ComponentRegistry::RegisterSettings<MultiplierNet>("MultiplierNet", ReadMultiplierNet);
    ComponentRegistry::RegisterSettings<MultiplierNetManager>("MultiplierNetManager", ReadMultiplierNetManager);
    ComponentRegistry::Register("WorldText", BuildWorldText);
}

}  // namespace Zumbra::Game
