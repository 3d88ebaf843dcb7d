// AnimationClip: keyed local transforms of named descendants, by path from the animated object
// ("Body/WingL"): position, rotation (keyed as Euler degrees, held and interpolated as quaternions)
// and scale, linear between keys or eased in and out of each key (smooth). Not a player: an
// Animator state binds a clip, resolves its paths and applies its samples. Immutable once built and
// shared by every animator that uses it (clones included, and every model whose state names the
// same clip address). Main thread only.
//
// Times are seconds from the start of one pass. Before the first key a curve holds the first key's
// value, after the last key the last one's. Rotation keys turn the short way between neighbours,
// so keys of a spin must lie less than 180 degrees apart (key every 90 or 120 degrees).
//
// An absolute clip (the default) sets the keyed channels to the keys' values. A relative clip keys
// changes from each part's rest placement: the position key is added to the rest position, the
// rotation key turns after the rest rotation, and the scale key multiplies the rest scale; so one
// clip serves models of different proportions (the four characters share their idle this way).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Math.h"

namespace Engine {

class FieldReader;

class AnimationClip {
public:
    struct VectorKey {
        float time;  // seconds
        Vector3 value;
    };
    struct RotationKey {
        float time;  // seconds
        Quaternion value;
    };
    // A part's local placement.
    struct Placement {
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1};
        bool operator==(const Placement&) const = default;
    };
    // The keys of one descendant; an empty list leaves that part of its transform alone.
    struct Curve {
        std::string path;  // names from the animated object, split by '/'; "" is the object itself
        std::vector<VectorKey> position;
        std::vector<RotationKey> rotation;
        std::vector<VectorKey> scale;
        // A path that led nowhere has been reported (once per clip, however many animators use it).
        mutable bool missingReported = false;
    };

    // What a state that plays the clip takes when it says nothing else.
    float length = 0;    // seconds of one pass
    bool loop = false;   // whether time wraps at the end of a pass
    bool smooth = false;  // ease in and out of every key instead of moving at a steady rate
    bool relative = false;  // keys are changes from the rest placement (see above)
    std::vector<Curve> curves;
    // Where the clip comes from, for log lines ("Animations/Mosquito/Fly", "Characters/001: ...").
    std::string source;

    // The time within a pass of `length` seconds for `seconds` played: wrapped when looping, else
    // held at the end.
    static float PassTime(double seconds, float length, bool loop);

    Vector3 Sample(const std::vector<VectorKey>& keys, float time) const;
    Quaternion Sample(const std::vector<RotationKey>& keys, float time) const;

    // From `a` towards `b` by `u` (0 to 1), the short way round.
    static Quaternion Blend(const Quaternion& a, const Quaternion& b, float u);

    // A rotation key from Euler degrees, in the engine's convention.
    static RotationKey Key(float time, const Vector3& eulerDegrees) { return {time, Math::Euler(eulerDegrees)}; }
    // The time of the last key of any curve (0 for a clip without keys).
    float LastKeyTime() const;

    // The clip sampled once every BakeStep seconds from 0 to its last key, for the animators whose
    // pose is for looks only (Animator::SetSharedPoses): playing it costs a copy per part instead of
    // a search of the keys and a blend. `rest` holds one placement per curve, the part's rest, which
    // a relative clip's samples are composed with; poses[step * curves.size() + curve] is the curve's
    // placement at that step, composed (channels the curve does not key are left at rest).
    static constexpr float BakeStep = 1.0f / 240;
    // Clips longer than this many steps are not baked (a long character clip would cost megabytes).
    static constexpr std::size_t MaxBakedSteps = 2400;
    struct Baked {
        std::vector<Placement> rest;
        std::vector<Placement> poses;
        std::size_t lastStep = 0;  // the step of the last key: later times hold it
        // The poses of the step nearest `time` (seconds into a pass), one per curve.
        const Placement* At(float time) const;
    };
    // The baking for parts at `rest`, shared by every animator that plays this clip over parts at
    // the same rest (a swarm of clones bakes it once). Null when the clip is too long to bake.
    std::shared_ptr<const Baked> Bake(const std::vector<Placement>& rest) const;

    // Reads a clip from a JSON object (the file of an address, or a state's inline "clip"):
    //   {"length": 1, "loop": true, "smooth": true, "relative": false,
    //    "curves": [{"path": "Body/WingL", "position": [[t, [x, y, z]], ...],
    //                "rotation": [[t, [x, y, z] degrees], ...], "scale": [[t, [x, y, z] or s], ...]}]}
    // Bad keys and curves are logged through `reader` and left out; a missing length is the time of
    // the last key. Null only when the value cannot be a clip at all.
    static std::shared_ptr<AnimationClip> Read(FieldReader& reader);
    // The asset of a clip address ("Animations/Mosquito/Fly" is content/Animations/Mosquito/Fly.json).
    static std::shared_ptr<AnimationClip> FromContent(const std::string& address, const nlohmann::json& root);

private:
    // Bakings made so far, one per distinct rest (a handful per clip: one per model that plays it).
    // A copy of the clip starts with none: its keys may be changed before it plays.
    struct BakeCache {
        std::vector<std::shared_ptr<const Baked>> entries;
        BakeCache() = default;
        BakeCache(const BakeCache&) {}
        BakeCache& operator=(const BakeCache&) {
            entries.clear();
            return *this;
        }
    };
    mutable BakeCache _baked;
};

}  // namespace Engine
