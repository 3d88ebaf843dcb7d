// EngineComponents: reading animators with their clips, blend-shape meshes and particle systems.
#include "engine/assets/EngineComponents.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Addressables.h"
#include "engine/render/BlendShapeMesh.h"
#include "engine/render/ParticleSystem.h"

namespace Engine::EngineComponents {

namespace {

using Json = nlohmann::json;

// Builds the path part that log lines show for a list item: "states" and 2 give "states[2]".
std::string Indexed(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// False for strings, booleans and null, so a get<float>() placed after this check in the same
// condition meets a number.
bool FiniteNumber(const Json& v) {
    return FieldReader::IsNumberIn(v);
}

// One number for all three axes, or [x, y, z].
bool ParseScale(const Json& v, Vector3& out, std::string& problem) {
    // The plain number is tried first. `out` is written only on success, so a refused value leaves
    // the caller's default standing.
    if (FiniteNumber(v)) {
        out = Vector3(v.get<float>());
        return true;
    }
    if (FieldReader::ParseVector3(v, out, problem)) return true;
    // Replaces ParseVector3's message, which knows only the list form.
    problem = "expected [x, y, z] or one number";
    return false;
}

// A missing field is no problem here: `out` keeps the value it came with, as it does when the
// field is refused and logged.
void ReadScale(FieldReader& r, const char* field, Vector3& out) {
    const Json* v = r.Find(field);
    std::string problem;
    if (v && !ParseScale(*v, out, problem)) r.FieldProblem(field, problem);
}

// A list under `field`, or nullptr (a field that is not a list is logged).
const Json* ReadList(FieldReader& r, const char* field) {
    // Find marks the field as read even when it is then refused, so ReportUnread does not log it a
    // second time as unknown.
    const Json* v = r.Find(field);
    if (v && !v->is_array()) {
        r.FieldProblem(field, "expected a list");
        return nullptr;
    }
    return v;
}

// Keys of one channel: [[time, value], ...], times at least 0. Bad keys are dropped (logged); keys
// out of order are sorted (logged).
template <class Key, class Parse>
void ReadKeys(FieldReader& r, const char* field, const char* shape, std::vector<Key>& out, Parse parse) {
    // `parse` fills only the value of a key and the time is set here, so the same loop serves
    // position, rotation and scale. `shape` is the wording of the expected value in the log lines.
    // A channel that is left out gives no keys and no log line.
    const Json* keys = r.Find(field);
    if (!keys) return;
    if (!keys->is_array()) {
        r.FieldProblem(field, std::string("expected a list of keys [time, ") + shape + "]");
        return;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        std::string problem;
        Key key{};
        // The order of the tests matters: the size is known to be 2 before k[0] and k[1] are
        // touched, and k[0] is known to be a number before it is compared. The text `parse` puts
        // in `problem` is not logged, since the line below names the whole key's shape.
        if (!k.is_array() || k.size() != 2 || !FiniteNumber(k[0]) || k[0].get<float>() < 0 ||
            !parse(k[1], key, problem)) {
            r.FieldProblem(field, "key " + std::to_string(i) + ": expected [time, " + shape +
                                      "], a time of at least 0 seconds");
            continue;
        }
        key.time = k[0].get<float>();
        out.push_back(key);
    }
    auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
    // Equal times count as in order, so [[0, a], [0, b]] is not logged. The check comes first so
    // that the log line appears only when something really moves.
    if (!std::is_sorted(out.begin(), out.end(), earlier)) {
        r.FieldProblem(field, "keys out of time order; sorted");
        // A stable sort keeps keys of the same time in the order of the file. Times 0, 2, 1, 2
        // become 0, 1, 2, 2, with the earlier written of the two 2s still first.
        std::stable_sort(out.begin(), out.end(), earlier);
    }
}

// A state's clip: an address of a clip file ("Animations/Mosquito/Fly"), or a clip written in place.
// The clip is kept alive by the states that use it; the handle is released at once.
std::shared_ptr<const AnimationClip> ReadStateClip(FieldReader& state, const Json& value) {
    // Null means the clip could not be had, and that has been logged by then. The caller goes on
    // with the state, which must then give its own length.
    if (value.is_string()) {
        const AssetHandle handle = Addressables::Load<AnimationClip>(value.get<std::string>());
        std::shared_ptr<const AnimationClip> clip = handle.Get<AnimationClip>();
        if (!clip) state.FieldProblem("clip", "no clip at \"" + value.get<std::string>() + "\"");
        return clip;
    }
    // The child reader extends the path, so a problem inside the clip is logged under
    // "states[0].clip" and counted with those of the animator.
    FieldReader r = state.Child("clip", value);
    return AnimationClip::Read(r);
}

}  // namespace

// {"type": "Animator", "speed": 1, "states": [{"name": "Idle", "length": 2, "loop": true, "layer": 0,
//   "clip": {"smooth": true, "curves": [{"path": "Body/Head", "rotation": [[0, [0, 0, 0]], ...]}]}}]}
// The first state of each layer is the one it starts in. A state with a clip may leave out its
// length: it is then the time of the clip's last key.
void BuildAnimator(GameObject& object, const Json&, FieldReader& reader) {
    // The component is added before anything is checked, so an object whose states are missing or
    // malformed still has an Animator, only without states.
    Animator& animator = object.AddComponent<Animator>();
    float speed = 1;
    if (reader.Read("speed", speed)) animator.SetSpeed(speed);
    const Json* states = reader.Find("states");
    if (!states) {
        reader.FieldProblem("states", "missing; an animator needs at least one state");
        return;
    }
    if (!states->is_array()) {
        reader.FieldProblem("states", "expected a list of states");
        return;
    }
    for (std::size_t i = 0; i < states->size(); ++i) {
        // The child is made before the type check so that the complaint about a wrong item already
        // carries its place, such as "states[1]".
        FieldReader state = reader.Child(Indexed("states", i), (*states)[i]);
        if (!(*states)[i].is_object()) {
            state.Problem("expected a state {\"name\", \"length\", \"loop\"}");
            continue;
        }
        std::string name;
        int layer = 0;
        const bool named = state.Read("name", name, true);
        const Json* clipValue = state.Find("clip");
        std::shared_ptr<const AnimationClip> clip = clipValue ? ReadStateClip(state, *clipValue) : nullptr;
        // The clip gives the defaults and the state's own fields override them. With a clip of 1.5
        // seconds, a state without "length" lasts 1.5 and one with "length": 2 lasts 2.
        float length = clip ? clip->length : 0;
        bool loop = clip && clip->loop;
        // Without a clip nothing else can give the length, so the field is required then and its
        // absence is logged.
        const bool timed = state.ReadAtLeast("length", length, 0, !clip);
        state.Read("loop", loop);
        // A layer outside 0 to 15 is logged and the state goes to layer 0.
        state.Read("layer", layer, false, 0, 15);
        // Must follow the last read of this state, as fields not read by now are logged as
        // unknown. It stands before the checks below so that a state about to be skipped still has
        // its typos named.
        state.ReportUnread();
        // A refused length is fatal only without a clip; with one, the clip's length is still in
        // place. A missing name was logged by Read, so only the empty one needs a line here.
        if (!named || name.empty() || (!timed && !clip)) {
            if (named && name.empty()) state.FieldProblem("name", "empty");
            continue;
        }
        // The first state of a name on a layer wins. The same name on another layer is a different
        // state and is accepted.
        if (animator.HasState(name, layer)) {
            state.FieldProblem("name", "a second state \"" + name + "\" on layer " + std::to_string(layer));
            continue;
        }
        // The name is moved away in either branch, so the duplicate check has to come before.
        if (clip)
            animator.AddState(std::move(name), std::move(clip), length, loop, layer);
        else
            animator.AddState(std::move(name), length, loop, layer);
    }
}

// {"type": "BlendShapeMesh", "material": "Net", "color": [r, g, b], "weights": [0, ...],
//  "draws": ["../Body/Spine/Torso", ...] (optional: the parts it draws, else those below it),
//  "shapes": [{"name": "Wear", "parts": [{"path": "Top", "offset": [x, y, z], "scale": [x, y, z] or s}]}]}
void BuildBlendShapeMesh(GameObject& object, const Json&, FieldReader& r) {
    // Fields are read straight into the new component, so one that is absent or refused keeps the
    // component's own default.
    auto& mesh = object.AddComponent<BlendShapeMesh>();
    r.Read("material", mesh.sharedMaterial);
    r.Read("color", mesh.color);
    // Read succeeds only when each item is a string. One bad entry therefore leaves the mesh
    // without a SetDraws call rather than with part of the list.
    if (std::vector<std::string> draws; r.Read("draws", draws)) mesh.SetDraws(std::move(draws));
    if (const Json* shapes = ReadList(r, "shapes")) {
        // The definition is filled completely here and handed over once, after the loop. An empty
        // list still gives a definition, with no shapes; a missing one gives none.
        auto definition = std::make_shared<BlendShapeMesh::Definition>();
        definition->source = r.Address() + ": " + r.Path();
        for (std::size_t i = 0; i < shapes->size(); ++i) {
            FieldReader s = r.Child(Indexed("shapes", i), (*shapes)[i]);
            // Checked before the shape is read, and the loop ends here, so a list that is far too
            // long gives one log line and not one for each extra shape.
            if (definition->shapes.size() >= BlendShapeMesh::MaxBlendShapes) {
                s.Problem("more than " + std::to_string(BlendShapeMesh::MaxBlendShapes) + " shapes; skipped");
                break;
            }
            BlendShapeMesh::Shape shape;
            if (!(*shapes)[i].is_object()) {
                s.Problem("expected a shape {\"name\", \"parts\"}");
            } else {
                // The name is optional: a shape without one is kept and nothing is logged.
                s.Read("name", shape.name);
                if (const Json* parts = ReadList(s, "parts")) {
                    for (std::size_t j = 0; j < parts->size(); ++j) {
                        FieldReader p = s.Child(Indexed("parts", j), (*parts)[j]);
                        if (!(*parts)[j].is_object()) {
                            p.Problem("expected {\"path\", \"offset\", \"scale\"}");
                            continue;
                        }
                        BlendShapeMesh::PartDelta delta;
                        // A delta without a path has no part to act on, so it is dropped. Read has
                        // logged why, and the other parts of the shape are still read.
                        if (!p.Read("path", delta.path, true)) continue;
                        p.Read("offset", delta.offset);
                        ReadScale(p, "scale", delta.scale);
                        p.ReportUnread();
                        shape.parts.push_back(std::move(delta));
                    }
                }
                s.ReportUnread();
            }
            // A bad shape keeps its place, so the indices game code sets stay those of the file.
            definition->shapes.push_back(std::move(shape));
        }
        mesh.SetShapes(std::move(definition));
    }
    const Json* weights = r.Find("weights");
    if (!weights) return;
    // A list that is too long is refused whole, not cut. The limit is MaxBlendShapes and not the
    // number of shapes read above.
    if (!weights->is_array() || weights->size() > BlendShapeMesh::MaxBlendShapes) {
        r.FieldProblem("weights", "expected a list of at most " + std::to_string(BlendShapeMesh::MaxBlendShapes) +
                                      " numbers");
        return;
    }
    // Weights go in one by one, by index, and the first bad entry ends the reading with the
    // earlier ones already set. [0.5, "x", 1] sets weight 0 and leaves 1 and 2 alone.
    for (std::size_t i = 0; i < weights->size(); ++i) {
        if (!FiniteNumber((*weights)[i])) {
            r.FieldProblem("weights", "expected numbers");
            return;
        }
        mesh.SetBlendShapeWeight(static_cast<int>(i), (*weights)[i].get<float>());
    }
}

namespace {

// A number, or [min, max] with min <= max.
void ReadRange(FieldReader& r, const char* field, ParticleSystem::Range& out, float atLeast) {
    const Json* v = r.Find(field);
    if (!v) return;
    // One number becomes a range of no width: 2 gives {2, 2}. A number that is too small falls
    // through to the log line at the end.
    if (FiniteNumber(*v) && v->get<float>() >= atLeast) {
        out = {v->get<float>(), v->get<float>()};
        return;
    }
    // The upper end needs no check against `atLeast`, since it is no smaller than the lower end.
    // [0.4, 0.8] passes and [0.8, 0.4] is refused, leaving `out` as it was.
    if (v->is_array() && v->size() == 2 && FiniteNumber((*v)[0]) && FiniteNumber((*v)[1]) &&
        (*v)[0].get<float>() >= atLeast && (*v)[0].get<float>() <= (*v)[1].get<float>()) {
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        return;
    }
    r.FieldProblem(field, "expected a number or [min, max], at least " + std::to_string(atLeast));
}

}  // namespace

// {"type": "ParticleSystem", "maxParticles": 64, "duration": 1, "loop": false, "playOnAwake": true,
//  "startDelay": 0, "lifetime": [0.4, 0.8], "speed": [2, 4], "size": [0.1, 0.2], "direction": [0, 1, 0],
//  "coneAngle": 30, "radius": 0, "gravity": [0, -9.81, 0], "drag": 0, "rate": 0,
//  "bursts": [[0, 20]], "sizeOverLife": [[0, 1], [1, 0]], "startColor": .., "endColor": ..,
//  "space": "local" | "world", "blend": "alpha" | "additive", "destroyWhenDone": false, "seed": 0}
void BuildParticleSystem(GameObject& object, const Json&, FieldReader& r) {
    // Built inactive-in-spirit: the settings go in before it can play (OnEnable plays on awake).
    ParticleSystem settings;
    // Each read leaves the default in `settings` when its field is absent or refused, so one bad
    // field does not cost the others.
    r.Read("maxParticles", settings.maxParticles, false, 0, ParticleSystem::MaxParticlesLimit);
    r.ReadAtLeast("duration", settings.duration, 0);
    r.Read("loop", settings.loop);
    r.Read("playOnAwake", settings.playOnAwake);
    r.ReadAtLeast("startDelay", settings.startDelay, 0);
    // The small lower bound refuses a lifetime of 0.
    ReadRange(r, "lifetime", settings.lifetime, 0.001f);
    // Negative speeds are accepted; the bound is only there because ReadRange asks for one.
    ReadRange(r, "speed", settings.speed, -1e6f);
    ReadRange(r, "size", settings.size, 0);
    r.Read("direction", settings.direction);
    r.ReadAtLeast("coneAngle", settings.coneAngle, 0);
    // ReadAtLeast checks only the lower end that matters here, so a wider angle is cut without a
    // log line: 270 becomes 180.
    settings.coneAngle = std::min(settings.coneAngle, 180.0f);
    r.ReadAtLeast("radius", settings.radius, 0);
    r.Read("gravity", settings.gravity);
    r.ReadAtLeast("drag", settings.drag, 0);
    r.ReadAtLeast("rate", settings.rate, 0);
    if (const Json* bursts = ReadList(r, "bursts")) {
        for (std::size_t i = 0; i < bursts->size(); ++i) {
            const Json& b = (*bursts)[i];
            // The count must be written as an integer: 20 passes and 20.0 does not, as it is
            // stored as a float. It is compared as a long long, before the cast to int below, so a
            // large count is refused rather than wrapped.
            if (!b.is_array() || b.size() != 2 || !FiniteNumber(b[0]) || b[0].get<float>() < 0 ||
                !b[1].is_number_integer() || b[1].get<long long>() < 0 ||
                b[1].get<long long>() > ParticleSystem::MaxParticlesLimit) {
                r.FieldProblem("bursts", "burst " + std::to_string(i) + ": expected [time, count], a time of at "
                                         "least 0 seconds and a count from 0 to " +
                                             std::to_string(ParticleSystem::MaxParticlesLimit));
                continue;
            }
            settings.bursts.push_back({b[0].get<float>(), static_cast<int>(b[1].get<long long>())});
        }
        // Bursts may be written in any order and are sorted without a log line, unlike the keys of
        // a clip. Those of the same time keep the order of the file.
        std::stable_sort(settings.bursts.begin(), settings.bursts.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    if (const Json* keys = ReadList(r, "sizeOverLife")) {
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const Json& k = (*keys)[i];
            // Here the time is a fraction of the particle's life and not seconds, hence the upper
            // bound of 1. A bad key is skipped and the rest are kept.
            if (!k.is_array() || k.size() != 2 || !FiniteNumber(k[0]) || !FiniteNumber(k[1]) ||
                k[0].get<float>() < 0 || k[0].get<float>() > 1 || k[1].get<float>() < 0) {
                r.FieldProblem("sizeOverLife", "key " + std::to_string(i) +
                                                   ": expected [life 0 to 1, factor of at least 0]");
                continue;
            }
            settings.sizeOverLife.push_back({k[0].get<float>(), k[1].get<float>()});
        }
        std::stable_sort(settings.sizeOverLife.begin(), settings.sizeOverLife.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    r.Read("startColor", settings.startColor);
    r.Read("endColor", settings.endColor);
    r.ReadChoice("space", settings.space,
                 {{"local", ParticleSystem::Space::Local}, {"world", ParticleSystem::Space::World}});
    r.ReadChoice("blend", settings.blend,
                 {{"alpha", ParticleSystem::Blend::Alpha}, {"additive", ParticleSystem::Blend::Additive}});
    r.Read("destroyWhenDone", settings.destroyWhenDone);
    int seed = 0;
    // The lower bound of 0 means that the cast to unsigned cannot change the value. Without a
    // usable seed the default of the settings stays.
    if (r.Read("seed", seed, false, 0)) settings.seed = static_cast<std::uint32_t>(seed);
    object.AddComponent<ParticleSystem>(settings);
}

}  // namespace Engine::EngineComponents

// Clips, read here with the other content of the engine's components -----------------------------

namespace Engine {

// Null comes back only when the value is not an object. Other problems are logged and the clip is
// returned with what could be read, possibly without curves.
std::shared_ptr<AnimationClip> AnimationClip::Read(FieldReader& r) {
    using Json = nlohmann::json;
    if (!r.Object().is_object()) {
        r.Problem("expected a clip {\"curves\": [...]}");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    // A clip in its own file is named by its address alone; one written inside an animator also
    // gets its path there.
    clip->source = r.Path().empty() ? r.Address() : r.Address() + ": " + r.Path();
    r.Read("smooth", clip->smooth);
    r.Read("relative", clip->relative);
    r.Read("loop", clip->loop);
    const bool timed = r.ReadAtLeast("length", clip->length, 0);
    const Json* curves = r.Find("curves");
    if (!curves) r.FieldProblem("curves", "missing; a clip keys at least one part");
    if (curves && !curves->is_array()) r.FieldProblem("curves", "expected a list of curves");
    // The condition repeats both checks above, so a missing or malformed list skips the loop but
    // still reaches the length and the unread fields below.
    for (std::size_t i = 0; curves && curves->is_array() && i < curves->size(); ++i) {
        FieldReader c = r.Child("curves[" + std::to_string(i) + "]", (*curves)[i]);
        if (!(*curves)[i].is_object()) {
            c.Problem("expected a curve {\"path\", \"position\", \"rotation\", \"scale\"}");
            continue;
        }
        Curve curve;
        c.Read("path", curve.path, true);
        EngineComponents::ReadKeys(c, "position", "[x, y, z]", curve.position, [](const Json& v, VectorKey& k, std::string& p) {
            return FieldReader::ParseVector3(v, k.value, p);
        });
        // Angles are turned into the key's rotation once, while loading. `k.value` is set only
        // when the three numbers were accepted.
        EngineComponents::ReadKeys(c, "rotation", "[x, y, z] in degrees", curve.rotation,
                 [](const Json& v, RotationKey& k, std::string& p) {
                     Vector3 euler;
                     if (!FieldReader::ParseVector3(v, euler, p)) return false;
                     k.value = Math::Euler(euler);
                     return true;
                 });
        EngineComponents::ReadKeys(c, "scale", "[x, y, z] or one number", curve.scale,
                 [](const Json& v, VectorKey& k, std::string& p) { return EngineComponents::ParseScale(v, k.value, p); });
        c.ReportUnread();
        // Tested after the reading, so a curve whose keys were all dropped as bad is skipped just
        // like one that had none.
        if (curve.position.empty() && curve.rotation.empty() && curve.scale.empty()) {
            c.Problem("no keys; the curve is skipped");
            continue;
        }
        clip->curves.push_back(std::move(curve));
    }
    // Has to wait until the curves are in. It also covers a refused length, such as -1: keys
    // ending at 1.5 seconds then give 1.5. A valid length is kept even when keys lie beyond it.
    if (!timed) clip->length = clip->LastKeyTime();
    r.ReportUnread();
    return clip;
}

// The empty path makes the address alone the clip's source and keeps log lines free of a path at
// the top level.
std::shared_ptr<AnimationClip> AnimationClip::FromContent(const std::string& address, const nlohmann::json& root) {
    FieldReader reader(address, "", root);
    return Read(reader);
}

}  // namespace Engine
