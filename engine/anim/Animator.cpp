// Animator: state timing per layer, and the pose of the bound clips.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/Runtime.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TransformPath.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// Moves each layer's current and fading state through time and turns their clips' samples into
// local transforms of the animated object's parts. AddState only records a state; the next
// AdvanceAll binds its clip's paths to entries of _targets, which every state and layer shares.
// AdvanceAll then either writes the pose through ApplyPose or just notes a state and time, which
// ApplyPendingPose later puts on the parts. AnimationSystem holds the enabled animators, and its
// ApplyPendingPoses belongs after Advance. A copy keeps the source's targets and rest placements,
// but Bind must look up the objects again in the copy's own tree.
Animator::Animator(const Animator& other)
    : Component(other),
      _layers(other._layers),
      _speed(other._speed),
      _sharedPoses(other._sharedPoses),
      _targets(other._targets),
      _bindPending(other._bindPending),
      _handlesPending(!other._targets.empty()),
      _pose(other._pose),
      _current(other._current),
      _previous(other._previous),
      _currentMask(other._currentMask),
      _previousMask(other._previousMask) {
    // The source's parts are being copied: they carry the pose it shows.
    const_cast<Animator&>(other).ApplyPendingPose();
}

void Animator::AddState(std::string name, float lengthSeconds, bool loop, int layer) {
    if (layer < 0) return;
    // Layers are created on demand: adding to layer 2 of an empty animator makes three, and the
    // ones left without states are skipped wherever current is negative.
    if (static_cast<std::size_t>(layer) >= _layers.size()) _layers.resize(static_cast<std::size_t>(layer) + 1);
    Layer& l = _layers[static_cast<std::size_t>(layer)];
    l.states.push_back(State{std::move(name), std::max(lengthSeconds, 0.0f), loop, nullptr, {}, nullptr, false, {}, {}});
    // The first state added to a layer becomes its current one, so a layer runs without any call
    // to Play.
    if (l.current < 0) l.current = 0;
}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer) {
    if (!clip) return;
    // Length and loop are read before the call because the clip is moved into one of its
    // arguments, and the order in which arguments are evaluated is not fixed.
    const float length = clip->length;
    const bool loop = clip->loop;
    AddState(std::move(name), std::move(clip), length, loop, layer);
}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float lengthSeconds, bool loop,
                        int layer) {
    if (layer < 0 || !clip) return;
    // The timing overload appends the state, so back() on the next line is the one just added. It
    // clamps a negative length to 0.
    AddState(std::move(name), lengthSeconds, loop, layer);
    _layers[static_cast<std::size_t>(layer)].states.back().clip = std::move(clip);
    // Paths are resolved in the next AdvanceAll rather than here, so parts may still be added
    // below the object until then.
    _bindPending = true;
}

// With duplicate names the first state added wins; later ones can't be reached by name.
int Animator::Find(const Layer& layer, std::string_view name) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(std::string_view name, int layer) const {
    return layer >= 0 && static_cast<std::size_t>(layer) < _layers.size() &&
           Find(_layers[static_cast<std::size_t>(layer)], name) >= 0;
}

const AnimationClip* Animator::Clip(std::string_view state, int layer) const {
    if (!HasState(state, layer)) return nullptr;
    const Layer& l = _layers[static_cast<std::size_t>(layer)];
    return l.states[static_cast<std::size_t>(Find(l, state))].clip.get();
}

// A duration of 0 leaves no previous state, so the switch is complete at once.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTime) {
    const int index = HasState(state, layer) ? Find(_layers[static_cast<std::size_t>(layer)], state) : -1;
    if (index < 0) {
        spdlog::warn("Animation: {} has no state \"{}\" on layer {}", GetGameObject().Name(), state, layer);
        return;
    }
    Layer& l = _layers[static_cast<std::size_t>(layer)];
    const State& s = l.states[static_cast<std::size_t>(index)];
    // The outgoing state and its time are saved before current and time are overwritten. A fade
    // started during another one keeps only the state that was current; the one already fading out
    // is dropped.
    l.previous = normalizedDuration > 0 ? l.current : -1;
    l.previousTime = l.time;
    l.current = index;
    l.time = static_cast<double>(normalizedTime) * s.length;
    // The duration is a fraction of the new state's length, not seconds: 0.25 into a state of 2
    // seconds blends for 0.5 seconds. A new state of length 0 therefore has no blend time, and
    // ApplyPose shows it at full weight.
    l.blendSeconds = static_cast<double>(std::max(normalizedDuration, 0.0f)) * s.length;
    l.blendElapsed = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return {};
    const Layer& l = _layers[static_cast<std::size_t>(layer)];
    if (l.current < 0) return {};
    const State& s = l.states[static_cast<std::size_t>(l.current)];
    // A state of no length has played through as soon as it is entered.
    const float normalized = s.length > 0 ? static_cast<float>(l.time / s.length) : 1.0f;
    // The layer's time is not wrapped for loops, so the normalized time counts passes: 2.5 seconds
    // into a looping state of 1 second gives 2.5.
    return AnimatorStateInfo{s.name, normalized, s.length, s.loop};
}

// The share of the current state while a fade runs: 0.1 seconds into a fade of 0.4 gives 0.25. It
// is also 0 when no fade runs, although ApplyPose then uses the current state at full weight, so
// check PreviousState to tell the two apart.
float Animator::BlendWeight(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return 0;
    const Layer& l = _layers[static_cast<std::size_t>(layer)];
    if (l.previous < 0 || l.blendSeconds <= 0) return 0;
    return static_cast<float>(std::min(l.blendElapsed / l.blendSeconds, 1.0));
}

std::string_view Animator::PreviousState(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return {};
    const Layer& l = _layers[static_cast<std::size_t>(layer)];
    // The view points into the stored state, so adding states to the layer may invalidate it.
    return l.previous < 0 ? std::string_view{} : std::string_view(l.states[static_cast<std::size_t>(l.previous)].name);
}

void Animator::AdvanceAll(float seconds) {
    const float dt = seconds * _speed;
    for (Layer& l : _layers) {
        if (l.current < 0) continue;
        // Times run on past the state's length; wrapping or holding at the end happens in PassTime
        // when the clip is sampled.
        l.time += dt;
        if (l.previous >= 0) {
            // The outgoing state keeps playing while it fades, so its motion doesn't freeze during
            // the blend.
            l.previousTime += dt;
            l.blendElapsed += dt;
            // Ending the fade before the pose is made lets this same frame show the current state
            // alone, and lets a single-layer animator return to the deferred path.
            if (l.blendElapsed >= l.blendSeconds) l.previous = -1;
        }
    }
    // Binding has to come before the test for empty targets, since it is what fills them.
    if (_bindPending || _handlesPending) Bind();
    if (_targets.empty() || DeferBakedPose()) return;
    // A pose noted by an earlier advance is dropped here; otherwise ApplyPendingPose would later
    // write it over the newer one.
    _pendingState = -1;
    ApplyPose();
}

// Binding -----------------------------------------------------------------------------------------

int Animator::BindPath(const AnimationClip& clip, const AnimationClip::Curve& curve) {
    const std::uint8_t channels = (curve.position.empty() ? 0 : PositionChannel) |
                                  (curve.rotation.empty() ? 0 : RotationChannel) |
                                  (curve.scale.empty() ? 0 : ScaleChannel);
    // One target per path, whichever state or layer asks. A part already bound keeps the rest
    // placement recorded the first time, so a state added in mid-play doesn't take an animated
    // pose for rest. Its channels grow to the union of what all its curves key.
    for (std::size_t i = 0; i < _targets.size(); ++i)
        if (_targets[i].path == curve.path) {
            if (!_targets[i].object.GetUnchecked()) return -1;
            _targets[i].channels |= channels;
            return static_cast<int>(i);
        }
    Target target;
    target.path = curve.path;
    if (Transform* t = TransformPath::Find(GetTransform(), curve.path)) {
        target.object = &t->GetGameObject();
        target.rest = Pose{t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
        target.channels = channels;
    } else if (!curve.missingReported) {
        // The flag lives on the shared clip, so other animators that play it don't repeat the
        // warning.
        curve.missingReported = true;
        spdlog::warn("Content: {}: clip path \"{}\" not found",
                     clip.source.empty() ? GetGameObject().Name() : clip.source, curve.path);
    }
    // Read before the target is moved into the list. A path that was not found is stored too, so
    // the next curve with that path gets -1 without another search of the tree.
    const bool found = target.object.GetUnchecked() != nullptr;
    _targets.push_back(std::move(target));
    return found ? static_cast<int>(_targets.size()) - 1 : -1;
}

void Animator::Bind() {
    // Copied targets still refer to the source's parts. They are redirected before new clips are
    // bound, because BindPath takes an object already in _targets as it stands.
    if (_handlesPending) {
        // A clone: the same paths in its own tree; the rest placement is the source's.
        for (Target& target : _targets) {
            if (!target.object.GetUnchecked()) continue;
            Transform* t = TransformPath::Find(GetTransform(), target.path);
            target.object = t ? &t->GetGameObject() : nullptr;
        }
        _handlesPending = false;
    }
    if (_bindPending) {
        for (Layer& l : _layers)
            for (State& s : l.states) {
                // A bound state has one target entry per curve, including -1 for missing parts, so
                // equal sizes mean there is nothing left to do. Only newly added states get past
                // this.
                if (!s.clip || s.targets.size() == s.clip->curves.size()) continue;
                s.targets.clear();
                for (const AnimationClip::Curve& curve : s.clip->curves)
                    s.targets.push_back(BindPath(*s.clip, curve));
            }
        _bindPending = false;
        // Which channels each state's clip keys, and what it leaves at rest.
        std::vector<std::uint8_t> keyed(_targets.size());
        // This runs over all states, not just the new ones, since a new clip can key channels that
        // older states must now hold at rest. If state A keys a part's position and a new state B
        // its rotation, A's restOnly gains the rotation and B's the position.
        for (Layer& l : _layers)
            for (State& s : l.states) {
                s.curveChannels.clear();
                s.restOnly.clear();
                if (!s.clip) continue;
                std::fill(keyed.begin(), keyed.end(), std::uint8_t{0});
                for (std::size_t c = 0; c < s.clip->curves.size(); ++c) {
                    const AnimationClip::Curve& curve = s.clip->curves[c];
                    const std::uint8_t channels = (curve.position.empty() ? 0 : PositionChannel) |
                                                  (curve.rotation.empty() ? 0 : RotationChannel) |
                                                  (curve.scale.empty() ? 0 : ScaleChannel);
                    s.curveChannels.push_back(channels);
                    if (s.targets[c] >= 0) keyed[static_cast<std::size_t>(s.targets[c])] |= channels;
                }
                for (std::size_t i = 0; i < _targets.size(); ++i)
                    if (const std::uint8_t rest = _targets[i].channels & ~keyed[i])
                        s.restOnly.emplace_back(static_cast<int>(i), rest);
            }
    }
    // The buffers are indexed by target, so they must grow with _targets before ApplyPose runs.
    const std::size_t n = _targets.size();
    _pose.resize(n);
    _current.resize(n);
    _previous.resize(n);
    _currentMask.resize(n);
    _previousMask.resize(n);
}

// The pose ----------------------------------------------------------------------------------------

const AnimationClip::Baked* Animator::BakedFor(const State& state) const {
    if (!_sharedPoses) return nullptr;
    // Asked once per state, and a null answer is kept as well, so a clip that can't be baked is
    // not tried again each frame. The state must have a clip and be bound already.
    if (!state.bakeAsked) {
        state.bakeAsked = true;
        const AnimationClip& clip = *state.clip;
        std::vector<Pose> rest(clip.curves.size());
        // Curves without a part keep a default placement, so the list still has one entry per
        // curve, as Bake requires.
        for (std::size_t c = 0; c < rest.size(); ++c)
            if (const int index = state.targets[c]; index >= 0) rest[c] = _targets[static_cast<std::size_t>(index)].rest;
        state.baked = clip.Bake(rest);
    }
    return state.baked.get();
}

// Writes only the channels the clip keys and leaves the rest of `out` untouched. `mask`, when
// given, collects per target which channels were written; it may be null when `out` already holds
// valid values to write over.
void Animator::Sample(const State& state, double seconds, std::vector<Pose>& out, std::uint8_t* mask) const {
    const AnimationClip& clip = *state.clip;
    // The state's own length and loop count here, not the clip's: 5 seconds played in a looping
    // state of 2 seconds samples the clip at 1 second.
    const float t = AnimationClip::PassTime(seconds, state.length, state.loop);
    if (const AnimationClip::Baked* baked = BakedFor(state)) {
        // Shared poses: the baked step nearest t, already composed with the rest.
        const Pose* poses = baked->At(t);
        for (std::size_t c = 0; c < clip.curves.size(); ++c) {
            const int index = state.targets[c];
            if (index < 0) continue;
            const AnimationClip::Curve& curve = clip.curves[c];
            Pose& pose = out[static_cast<std::size_t>(index)];
            std::uint8_t channels = 0;
            // The baked pose holds rest values in channels the curve doesn't key. Copying it whole
            // would wipe out what lower layers put there.
            if (!curve.position.empty()) {
                pose.position = poses[c].position;
                channels |= PositionChannel;
            }
            if (!curve.rotation.empty()) {
                pose.rotation = poses[c].rotation;
                channels |= RotationChannel;
            }
            if (!curve.scale.empty()) {
                pose.scale = poses[c].scale;
                channels |= ScaleChannel;
            }
            if (mask) mask[index] |= channels;
        }
        return;
    }
    for (std::size_t c = 0; c < clip.curves.size(); ++c) {
        const int index = state.targets[c];
        if (index < 0) continue;
        const AnimationClip::Curve& curve = clip.curves[c];
        Pose& pose = out[static_cast<std::size_t>(index)];
        std::uint8_t channels = 0;
        const Pose& rest = _targets[static_cast<std::size_t>(index)].rest;
        if (!curve.position.empty()) {
            const Vector3 p = clip.Sample(curve.position, t);
            // For a relative clip, a rest height of 2 with a key of 0.5 gives 2.5; an absolute
            // clip gives 0.5. Scale multiplies instead, so rest 2 with key 1.5 gives 3.
            pose.position = clip.relative ? rest.position + p : p;
            channels |= PositionChannel;
        }
        if (!curve.rotation.empty()) {
            const Quaternion q = clip.Sample(curve.rotation, t);
            pose.rotation = clip.relative ? rest.rotation * q : q;
            channels |= RotationChannel;
        }
        if (!curve.scale.empty()) {
            const Vector3 s = clip.Sample(curve.scale, t);
            pose.scale = clip.relative ? rest.scale * s : s;
            channels |= ScaleChannel;
        }
        if (mask) mask[index] |= channels;
    }
}

// Returns true when the frame's pose can be left as a state and a time. That needs a single layer
// with no fade running, because baked poses are neither blended nor stacked.
bool Animator::DeferBakedPose() {
    if (!_sharedPoses || _layers.size() != 1) return false;
    const Layer& l = _layers.front();
    if (l.current < 0 || l.previous >= 0) return false;
    // _bakedState remembers the last state found to have a baking, which ApplyPendingPose relies
    // on when it reads state.baked without a check.
    if (l.current != _bakedState) {
        // A state's baking is made once and kept; the swarm's frames then skip the state itself.
        const State& state = l.states[static_cast<std::size_t>(l.current)];
        if (!state.clip || !BakedFor(state)) return false;
        _bakedState = l.current;
    }
    // Each advance overwrites the last noted pose, so several advances before ApplyPendingPose
    // cost only one write to the parts.
    _pendingState = l.current;
    _pendingTime = l.time;
    return true;
}

void Animator::ApplyPendingPose() {
    if (_pendingState < 0) return;
    // Taking the index also clears it, so a second call without a new advance does nothing.
    const State& state = _layers.front().states[static_cast<std::size_t>(std::exchange(_pendingState, -1))];
    const Pose* poses = state.baked->At(AnimationClip::PassTime(_pendingTime, state.length, state.loop));
    auto put = [](Transform& t, const Pose& pose, std::uint8_t channels) {
        if (channels & PositionChannel) t.SetLocalPosition(pose.position);
        if (channels & RotationChannel) t.SetLocalRotation(pose.rotation);
        if (channels & ScaleChannel) t.SetLocalScale(pose.scale);
    };
    // Targets, baked poses and curveChannels all run parallel to the clip's curves, so one index
    // serves all three.
    for (std::size_t c = 0; c < state.targets.size(); ++c) {
        const int index = state.targets[c];
        if (index < 0) continue;
        if (GameObject* object = _targets[static_cast<std::size_t>(index)].object.Get())
            put(object->GetTransform(), poses[c], state.curveChannels[c]);
    }
    // This path skips ApplyPose's reset to rest, so channels that only other states key are put
    // back here. Without it a part would keep the last value from the state played before.
    for (const auto& [index, channels] : state.restOnly) {
        const Target& target = _targets[static_cast<std::size_t>(index)];
        if (GameObject* object = target.object.Get()) put(object->GetTransform(), target.rest, channels);
    }
}

void Animator::ApplyPose() {
    const std::size_t n = _targets.size();
    // Every frame starts from rest, then the layers write over it in order, so a later layer wins
    // on the channels it keys.
    for (std::size_t i = 0; i < n; ++i) _pose[i] = _targets[i].rest;

    for (const Layer& l : _layers) {
        if (l.current < 0) continue;
        const State& current = l.states[static_cast<std::size_t>(l.current)];
        const State* previous = l.previous >= 0 ? &l.states[static_cast<std::size_t>(l.previous)] : nullptr;
        const float w = previous && l.blendSeconds > 0
                            ? static_cast<float>(std::clamp(l.blendElapsed / l.blendSeconds, 0.0, 1.0))
                            : 1.0f;
        // Only a previous state with a clip is blended. Coming from one without, the current clip
        // takes over at full weight at once.
        const bool blending = w < 1 && previous && previous->clip;
        // A current state without a clip still gets through while a clip fades out, so the parts
        // ease back to the lower layers' pose.
        if (!current.clip && !blending) continue;
        if (!blending) {
            // The usual frame: one state, written straight over what the layers below made.
            Sample(current, l.time, _pose, nullptr);
            continue;
        }

        // The two sample buffers keep values from other layers and frames; the masks say which
        // entries this layer has just written, so they must be cleared first.
        std::fill(_currentMask.begin(), _currentMask.end(), std::uint8_t{0});
        std::fill(_previousMask.begin(), _previousMask.end(), std::uint8_t{0});
        if (current.clip) Sample(current, l.time, _current, _currentMask.data());
        Sample(*previous, l.previousTime, _previous, _previousMask.data());

        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t cm = _currentMask[i], pm = _previousMask[i];
            if (!(cm | pm)) continue;
            Pose& pose = _pose[i];
            // Channels a state leaves alone blend from (or to) what the layers below made.
            if (cm & PositionChannel || pm & PositionChannel) {
                // If the outgoing state has x at 4, the current one doesn't key position and the
                // layers below give 0, then at w 0.25 the result is 3.
                const Vector3 from = pm & PositionChannel ? _previous[i].position : pose.position;
                const Vector3 to = cm & PositionChannel ? _current[i].position : pose.position;
                pose.position = glm::mix(from, to, w);
            }
            if (cm & RotationChannel || pm & RotationChannel) {
                const Quaternion from = pm & RotationChannel ? _previous[i].rotation : pose.rotation;
                const Quaternion to = cm & RotationChannel ? _current[i].rotation : pose.rotation;
                pose.rotation = w >= 1 ? to : AnimationClip::Blend(from, to, w);
            }
            if (cm & ScaleChannel || pm & ScaleChannel) {
                const Vector3 from = pm & ScaleChannel ? _previous[i].scale : pose.scale;
                const Vector3 to = cm & ScaleChannel ? _current[i].scale : pose.scale;
                pose.scale = glm::mix(from, to, w);
            }
        }
    }

    for (std::size_t i = 0; i < n; ++i) {
        const Target& target = _targets[i];
        GameObject* object = target.object.Get();
        if (!object) continue;
        Transform& t = object->GetTransform();
        // Channels that no bound clip keys are never written, so other code may move them freely.
        if (target.channels & PositionChannel) t.SetLocalPosition(_pose[i].position);
        if (target.channels & RotationChannel) t.SetLocalRotation(_pose[i].rotation);
        if (target.channels & ScaleChannel) t.SetLocalScale(_pose[i].scale);
    }
}

void Animator::OnEnable() { Runtime::Current().Animation().Add(*this); }
void Animator::OnDisable() {
    if (!IsDestroyed()) ApplyPendingPose();  // a disabled animator holds the pose it showed
    // Removal comes after the kept pose is applied, since ApplyPendingPoses reaches only listed
    // animators.
    Runtime::Current().Animation().Remove(*this);
}

// AnimationSystem -------------------------------------------------------------------------------

void AnimationSystem::Add(Animator& animator) { _animators.push_back(&animator); }

void AnimationSystem::Remove(Animator& animator) {
    auto it = std::find(_animators.begin(), _animators.end(), &animator);
    if (it == _animators.end()) return;
    // Erasing during Advance would shift the later entries down and make the walk skip one.
    if (_advancing) {  // keep the walk valid; the slot is swept when it ends
        *it = nullptr;
        _removed = true;
    } else {
        _animators.erase(it);
    }
}

void AnimationSystem::Advance(float deltaSeconds) {
    _advancing = true;
    // The index and the fresh size on each turn allow animators to be added during the walk, even
    // if the list reallocates; they are advanced in the same frame.
    for (std::size_t i = 0; i < _animators.size(); ++i)
        if (Animator* a = _animators[i]) a->Advance(deltaSeconds);
    _advancing = false;
    // Empty slots are swept only when something was removed during the walk, and after _advancing
    // is cleared.
    if (_removed) {
        std::erase(_animators, nullptr);
        _removed = false;
    }
}

void AnimationSystem::ApplyPendingPoses() {
    for (Animator* a : _animators)
        if (a && a->PosePending()) a->ApplyPendingPose();
}

}  // namespace Engine
