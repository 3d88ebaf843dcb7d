// Animator: a state machine of named animation states per layer, with play, cross-fade, normalized
// time and speed; a state may bind an AnimationClip, whose pose the animator applies to the
// transforms of its object's descendants as it advances (headless too, so game logic reads the
// animated placement). A component; advanced by the runtime once per frame after the tweens and
// before LateUpdate, while active and enabled; a disabled animator leaves the pose where it is.
// Main thread only.
//
// The pose of a frame: every part that any clip of the animator keys starts from its rest placement
// (its local transform when the animator first bound the clip); each layer in turn, from 0 up,
// replaces the channels (position, rotation, scale) its state keys, mixing from the state it
// cross-fades out of over the blend. So a higher layer overrides the paths it keys and leaves the
// rest to the layers below. Paths are resolved once, when the animator first advances after a
// state was added (or after it was cloned), never per frame by name; a path that leads nowhere is
// logged once per clip and skipped. A steady advance allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

struct AnimatorStateInfo {
    std::string_view name;
    // Seconds of the state played, divided by its length: 1 at the end of the first pass. It keeps
    // counting past 1 (a looping state at 2.5 is halfway through its third pass).
    float normalizedTime = 0;
    float length = 0;  // seconds
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
public:
    Animator() = default;
    // A clone shares the clips and keeps the rest placement of the source's parts; it binds to its
    // own tree when it first advances.
    Animator(const Animator& other);

    // Adds a state to a layer (layers are made as needed). The first state of a layer is its
    // default state, entered at normalized time 0.
    void AddState(std::string name, float lengthSeconds, bool loop, int layer = 0);
    // A state that plays a clip: its length and loop are the clip's, unless given here.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer = 0);
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float lengthSeconds, bool loop,
                  int layer = 0);
    bool HasState(std::string_view name, int layer = 0) const;
    // The clip of a state, or nullptr.
    const AnimationClip* Clip(std::string_view state, int layer = 0) const;

    // Enters a state at once, at a normalized time (a state already playing restarts). An unknown
    // state is ignored (and logged).
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Enters a state blending over `normalizedDuration` of the new state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = 0, float normalizedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // 0 while no blend runs, else how far the blend into the current state has gone (0 to 1).
    float BlendWeight(int layer = 0) const;
    // The state being blended out of, or an empty name.
    std::string_view PreviousState(int layer = 0) const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Shared poses, for a model whose animation is for looks only (a unit of the swarm): its clips
    // are read from a baking at AnimationClip::BakeStep shared with every animator of the same clip
    // and rest, so the pose is the clip's at a time up to half a step off. Off by default: anything
    // the game reads (a hazard's swing, the boss) plays the keys exactly. A clone keeps the setting.
    // Such a pose goes onto the parts only when something is to see it: a frame that plays one
    // state through its baking keeps the state and time, and ApplyPendingPose puts that pose on the
    // parts. The renderer calls it (through AnimationSystem::ApplyPendingPoses) before it draws, a
    // pose bake before it reads the parts, and the animator itself when it is disabled (so it holds
    // the pose it showed) or cloned (so the copy starts from it); a headless run never pays for it.
    // Code that reads the parts' placement of such a model calls it first.
    bool SharedPoses() const { return _sharedPoses; }
    void SetSharedPoses(bool shared) { _sharedPoses = shared; }
    void ApplyPendingPose();
    bool PosePending() const { return _pendingState >= 0; }

    // Moves every layer on by `seconds` (times Speed) and applies the pose; the runtime calls this
    // once per frame.
    void Advance(float seconds) {
        if (!AdvanceDeferred(seconds)) AdvanceAll(seconds);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::string name;
        float length;
        bool loop;
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> targets;  // per curve of the clip: the index in _targets, or -1 (missing)
        // With shared poses: the clip baked for this animator's rest, once asked for.
        mutable std::shared_ptr<const AnimationClip::Baked> baked;
        mutable bool bakeAsked = false;
        // Per curve, the channels it keys; and the parts' channels that other clips key and this one
        // leaves at rest (target index, channels). Made when binding.
        std::vector<std::uint8_t> curveChannels;
        std::vector<std::pair<int, std::uint8_t>> restOnly;
    };
    struct Layer {
        std::vector<State> states;
        int current = -1;
        int previous = -1;
        double time = 0;  // seconds into the current state; double, so that 60 frames of 1/60 s make 1 s
        double previousTime = 0;  // seconds into the state blended out of
        double blendSeconds = 0, blendElapsed = 0;
    };
    static constexpr std::uint8_t PositionChannel = 1, RotationChannel = 2, ScaleChannel = 4;
    using Pose = AnimationClip::Placement;
    // One part that some clip keys.
    struct Target {
        std::string path;
        Handle<GameObject> object;  // empty when the path led nowhere
        Pose rest;
        std::uint8_t channels = 0;  // keyed by any clip of this animator
    };

    int Find(const Layer& layer, std::string_view name) const;
    void Bind();
    int BindPath(const AnimationClip& clip, const AnimationClip::Curve& curve);
    // Writes the keyed channels of `state` at `seconds` into `out`; marks them in `mask` when given.
    void Sample(const State& state, double seconds, std::vector<Pose>& out, std::uint8_t* mask) const;
    void ApplyPose();
    // The usual frame of a shared pose: one state, no blend; its state and time are kept for
    // ApplyPendingPose. False when the frame is not that one.
    bool DeferBakedPose();
    // The swarm's usual frame, tried first and inline: one layer in a state already baked, nothing
    // blending or to bind; the time moves and the pose waits, as DeferBakedPose has it. False (and
    // nothing done) for any other frame.
    bool AdvanceDeferred(float seconds) {
        if (_layers.size() != 1 || !_sharedPoses || _bindPending || _handlesPending || _targets.empty()) return false;
        Layer& l = _layers.front();
        if (l.current < 0 || l.previous >= 0 || l.current != _bakedState) return false;
        l.time += seconds * _speed;
        _pendingState = l.current;
        _pendingTime = l.time;
        return true;
    }
    void AdvanceAll(float seconds);

    // The baking of `state`'s clip for this animator's rest, or null (not shared, or not bakeable).
    const AnimationClip::Baked* BakedFor(const State& state) const;

    std::vector<Layer> _layers;
    float _speed = 1;
    bool _sharedPoses = false;

    std::vector<Target> _targets;
    bool _bindPending = false;     // a state with a clip was added since the last bind
    bool _handlesPending = false;  // cloned: the targets' objects are the source's
    // The shared pose not yet on the parts: the state of layer 0 and its seconds, or -1.
    int _pendingState = -1;
    double _pendingTime = 0;
    int _bakedState = -1;  // a state of layer 0 known to have a baking
    // Scratch of ApplyPose, one entry per target; sized when binding.
    std::vector<Pose> _pose, _current, _previous;
    std::vector<std::uint8_t> _currentMask, _previousMask;
};

}  // namespace Engine
