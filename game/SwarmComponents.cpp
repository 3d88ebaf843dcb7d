// SwarmComponents: the builders of the swarm's, the course path's and the cameras' entries.
#include "game/SwarmComponents.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "game/ContentPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollowBody.h"
#include "engine/render/VirtualCamera.h"
#include "game/ActiveOnlyBonusLevel.h"
#include "game/BonusStageParticle.h"
#include "game/CoursePath.h"
#include "game/GameCamera.h"
#include "game/PlayerFlockManager.h"
#include "game/PlayerLocomotion.h"
#include "game/PlayerUnitCount.h"
#include "game/PlayerUnitNode.h"
#include "game/VirtualCameraManager.h"
#include "game/WorldText.h"

namespace Zumbra::Game {

namespace {

using Engine::FieldReader;
using Engine::GameObject;
using Json = nlohmann::json;

using namespace ContentPaths;

// A list field of strings; false (and a logged problem) when it is there but not such a list.
bool ReadStrings(FieldReader& r, const char* field, const char* what, std::vector<std::string>& out) {
    const Json* list = r.Find(field);
    // An absent field counts as success and leaves the output list as it was.
    if (!list) return true;
    if (!list->is_array()) {
        r.FieldProblem(field, std::string("expected a list of ") + what);
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        if (!entry.is_string()) {
            r.FieldProblem(std::string(field) + "[" + std::to_string(i) + "]",
                           std::string("expected ") + what);
            continue;
        }
        out.push_back(entry.get<std::string>());
    }
    return true;
}

void BuildCoursePath(GameObject& o, const Json&, FieldReader& r) {
    const Json* list = r.Find("points");
    if (!list) {
        r.FieldProblem("points", "missing; the course needs its path");
        return;
    }
    // The remainder test alone would let a single point through, since 1 % 3 is 1, so the minimum
    // of 4 is checked as well. 7 points pass (7 % 3 is 1), while 6 points (remainder 0) and 8
    // points (remainder 2) are refused.
    if (!list->is_array() || list->size() < 4 || list->size() % 3 != 1) {
        r.FieldProblem("points", "expected a list of 3n+1 points [x, y, z] (4, 7, 10, ...)");
        return;
    }
    // Sized up front so that each point is parsed straight into its slot. The first point that
    // fails ends the build, so a path is never made from part of the list.
    std::vector<Engine::Vector3> points(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string problem;
        if (!FieldReader::ParseVector3((*list)[i], points[i], problem)) {
            r.FieldProblem("points[" + std::to_string(i) + "]", problem);
            return;
        }
    }
    // The comparison is exact and against the first point, so one differing point is enough to
    // pass. Reading points[0] relies on the size check above.
    if (std::all_of(points.begin(), points.end(), [&](const Engine::Vector3& p) { return p == points[0]; })) {
        r.FieldProblem("points", "all points are the same; the course has no length");
        return;
    }
    // Reached only when every check has passed; after any reported problem the object is left
    // without a CoursePath.
    o.AddComponent<CoursePath>(std::move(points));
}

// Each reader fills one component's settings from its entry; RegisterSettings makes the component
// with them.

void ReadPlayerUnitNode(FieldReader& r, GameObject&, PlayerUnitNodeSettings& node) {
    r.Read("sensitivity", node.sensitivity);
}

void ReadPlayerFlockManager(FieldReader& r, GameObject& o, PlayerFlockManagerSettings& flock) {
    flock.collider = ReadRefOrSelf<PlayerCollider>(r, o, "collider");
    // The trailing true marks prefab and flockHead as required references, unlike gameCamera in
    // ReadPlayerUnitCount, which is read without it.
    ReadRef(r, o, "prefab", flock.prefab, true);
    ReadRef(r, o, "flockHead", flock.flockHead, true);
    // stockMax is limited at both ends, 0 to 100000. flockSizeMax has only the lower limit 0, and
    // the two spacings are read without limits.
    r.Read("stockMax", flock.stockMax, false, 0, 100000);
    r.Read("space", flock.space);
    r.Read("spaceZ", flock.spaceZ);
    r.ReadAtLeast("flockSizeMax", flock.flockSizeMax, 0);
}

void ReadPlayerUnitCount(FieldReader& r, GameObject& o, PlayerUnitCountSettings& count) {
    count.countLabel = ReadRefOrSelf<WorldText>(r, o, "countLabel");
    ReadObject(r, o, "target", count.target);
    r.Read("sensitivity", count.sensitivity);
    ReadRef(r, o, "gameCamera", count.gameCamera);
}

void ReadPlayerLocomotion(FieldReader& r, GameObject& o, PlayerLocomotionSettings& mover) {
    mover.rigidbody = ReadRefOrSelf<Engine::Physics::Rigidbody>(r, o, "rigidbody");
    ReadObject(r, o, "horizontalLocomotion", mover.horizontalLocomotion);
    r.Read("sensitivity", mover.sensitivity);
    // Only limit is kept from going below 0; overrun and multiplierSpeed are read without a bound.
    r.ReadAtLeast("limit", mover.limit, 0);
    r.Read("overrun", mover.overrun);
    r.Read("multiplierSpeed", mover.multiplierSpeed);
}

void ReadGameCamera(FieldReader& r, GameObject& o, GameCameraSettings& camera) {
    camera.virtualCamera = ReadRefOrSelf<Engine::VirtualCamera>(r, o, "virtualCamera");
}

void ReadVirtualCameraManager(FieldReader& r, GameObject& o, VirtualCameraManagerSettings& manager) {
    std::vector<std::string> paths;
    // The result can be ignored: when the field is absent or is not a list, paths stays empty, the
    // loop does nothing and the manager gets an empty camera list.
    ReadStrings(r, "cameras", "paths to virtual cameras", paths);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        GameObject* target = FindRelative(o, paths[i]);
        // With four paths of which the second finds no object, cameras still has four entries.
        // Index 1 holds an empty reference, which Switch skips, and index 2 is still the
        // Multiplier camera.
        if (!target)
            r.FieldProblem("cameras[" + std::to_string(i) + "]", "no object at \"" + paths[i] + "\"");
        // A missing camera keeps its place, so the others keep their CameraType index.
        manager.cameras.push_back(target ? ComponentRef<Engine::VirtualCamera>::On(*target)
                                         : ComponentRef<Engine::VirtualCamera>());
    }
}

void BuildActiveOnlyBonusLevel(GameObject& o, const Json&, FieldReader&) {
    // There is nothing to read, so this is a plain builder without a settings struct.
    o.AddComponent<ActiveOnlyBonusLevel>();
}

void ReadBonusStageParticle(FieldReader& r, GameObject&, BonusStageParticleSettings& bonus) {
    std::vector<std::string> addresses;
    ReadStrings(r, "particles", "effect template addresses", addresses);
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        EffectTemplate effect = EffectTemplate::Load(addresses[i]);
        // Unlike a missing camera, a template that fails to load leaves no gap. Three addresses
        // with the second one missing give two particles, so an index into particles need not
        // match the index in the content.
        if (!effect) {
            r.FieldProblem("particles[" + std::to_string(i) + "]",
                           "no effect template at \"" + addresses[i] + "\"");
            continue;
        }
        bonus.particles.push_back(std::move(effect));
    }
}

void BuildCamera(GameObject& o, const Json&, FieldReader& r) {
    // The component is added first and its fields are then read in place, so it exists even if a
    // field is reported as a problem. BuildVirtualCamera and BuildCameraFollowBody work the same
    // way; BuildCoursePath instead checks first and adds last.
    auto& camera = o.AddComponent<Engine::Camera>();
    // The limits keep the tangent of half the angle usable, which SwarmSounds::ScreenPan depends
    // on. At 0 degrees the view would have no width to divide by, and at 180 the half angle would
    // be 90, where the tangent has no finite value.
    r.Read("fieldOfView", camera.fieldOfView, false, 1, 179);
    r.ReadAtLeast("nearClip", camera.nearClip, 0);
    r.ReadAtLeast("farClip", camera.farClip, 0);
}

void BuildVirtualCamera(GameObject& o, const Json&, FieldReader& r) {
    auto& camera = o.AddComponent<Engine::VirtualCamera>();
    // This is only the starting priority: for a camera listed in a VirtualCameraManager, each
    // Switch overwrites it with 99 or 0.
    r.Read("priority", camera.priority);
    ReadObject(r, o, "follow", camera.follow);
    ReadObject(r, o, "lookAt", camera.lookAt);
}

void BuildCameraFollowBody(GameObject& o, const Json&, FieldReader& r) {
    auto& body = o.AddComponent<Engine::CameraFollowBody>();
    // The offset has no lower bound because a camera may sit on the negative side of its target on
    // any axis; the dampings below must be at least 0.
    r.Read("followOffset", body.followOffset);
    r.ReadAtLeast("xDamping", body.xDamping, 0);
    r.ReadAtLeast("yDamping", body.yDamping, 0);
    r.ReadAtLeast("zDamping", body.zDamping, 0);
}

}  // namespace

void RegisterSwarmComponents() {
    using Engine::ComponentRegistry;
    // The strings are the type names that content uses, so renaming one breaks the templates that
    // mention it. Register takes a builder that adds the component itself and may decline to, as
    // BuildCoursePath does. RegisterSettings takes a reader that only fills a settings struct,
    // from which the component is then made.
    ComponentRegistry::Register("CoursePath", BuildCoursePath);
    ComponentRegistry::RegisterSettings<PlayerUnitNode>("PlayerUnitNode", ReadPlayerUnitNode);
    ComponentRegistry::RegisterSettings<PlayerFlockManager>("PlayerFlockManager", ReadPlayerFlockManager);
    ComponentRegistry::RegisterSettings<PlayerUnitCount>("PlayerUnitCount", ReadPlayerUnitCount);
    ComponentRegistry::RegisterSettings<PlayerLocomotion>("PlayerLocomotion", ReadPlayerLocomotion);
    ComponentRegistry::RegisterSettings<GameCamera>("GameCamera", ReadGameCamera);
    ComponentRegistry::RegisterSettings<VirtualCameraManager>("VirtualCameraManager", ReadVirtualCameraManager);
    ComponentRegistry::Register("ActiveOnlyBonusLevel", BuildActiveOnlyBonusLevel);
    ComponentRegistry::RegisterSettings<BonusStageParticle>("BonusStageParticle", ReadBonusStageParticle);
    ComponentRegistry::Register("Camera", BuildCamera);
    ComponentRegistry::Register("VirtualCamera", BuildVirtualCamera);
    ComponentRegistry::Register("CameraFollowBody", BuildCameraFollowBody);
}

}  // namespace Zumbra::Game
