// Animator: state timing per layer.
#include "engine/anim/Animator.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/Runtime.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void Animator::AddState(std::string name, float lengthSeconds, bool loop, int layer) {
    if (layer < 0) return;
    if (static_cast<std::size_t>(layer) >= _layers.size()) _layers.resize(static_cast<std::size_t>(layer) + 1);
    Layer& l = _layers[static_cast<std::size_t>(layer)];
    l.states.push_back(State{std::move(name), std::max(lengthSeconds, 0.0f), loop});
    if (l.current < 0) l.current = 0;
}

int Animator::Find(const Layer& layer, std::string_view name) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(std::string_view name, int layer) const {
    return layer >= 0 && static_cast<std::size_t>(layer) < _layers.size() &&
           Find(_layers[static_cast<std::size_t>(layer)], name) >= 0;
}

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
    l.previous = normalizedDuration > 0 ? l.current : -1;
    l.current = index;
    l.time = static_cast<double>(normalizedTime) * s.length;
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
    return AnimatorStateInfo{s.name, normalized, s.length, s.loop};
}

float Animator::BlendWeight(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return 0;
    const Layer& l = _layers[static_cast<std::size_t>(layer)];
    if (l.previous < 0 || l.blendSeconds <= 0) return 0;
    return static_cast<float>(std::min(l.blendElapsed / l.blendSeconds, 1.0));
}

std::string_view Animator::PreviousState(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return {};
    const Layer& l = _layers[static_cast<std::size_t>(layer)];
    return l.previous < 0 ? std::string_view{} : std::string_view(l.states[static_cast<std::size_t>(l.previous)].name);
}

void Animator::Advance(float seconds) {
    const float dt = seconds * _speed;
    for (Layer& l : _layers) {
        if (l.current < 0) continue;
        l.time += dt;
        if (l.previous >= 0) {
            l.blendElapsed += dt;
            if (l.blendElapsed >= l.blendSeconds) l.previous = -1;
        }
    }
}

void Animator::OnEnable() { Runtime::Current().Animation().Add(*this); }
void Animator::OnDisable() { Runtime::Current().Animation().Remove(*this); }

// AnimationSystem -------------------------------------------------------------------------------

void AnimationSystem::Add(Animator& animator) { _animators.push_back(&animator); }

void AnimationSystem::Remove(Animator& animator) {
    auto it = std::find(_animators.begin(), _animators.end(), &animator);
    if (it == _animators.end()) return;
    if (_advancing) {  // keep the walk valid; the slot is swept when it ends
        *it = nullptr;
        _removed = true;
    } else {
        _animators.erase(it);
    }
}

void AnimationSystem::Advance(float deltaSeconds) {
    _advancing = true;
    for (std::size_t i = 0; i < _animators.size(); ++i)
        if (Animator* a = _animators[i]) a->Advance(deltaSeconds);
    _advancing = false;
    if (_removed) {
        std::erase(_animators, nullptr);
        _removed = false;
    }
}

}  // namespace Engine
