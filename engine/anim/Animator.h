// Animator: a state machine of named animation states per layer, with play, cross-fade,
// normalized time and speed. Not the pose: clips that key the parts' transforms come with the
// renderer; this class keeps the timing that game logic waits on. A component; advanced by the
// runtime once per frame after the tweens and before LateUpdate, while active and enabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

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
    // Adds a state to a layer (layers are made as needed). The first state of a layer is its
    // default state, entered at normalized time 0.
    void AddState(std::string name, float lengthSeconds, bool loop, int layer = 0);
    bool HasState(std::string_view name, int layer = 0) const;

    // Enters a state at once, at a normalized time. An unknown state is ignored (and logged).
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

    // Moves every layer on by `seconds` (times Speed); the runtime calls this once per frame.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::string name;
        float length;
        bool loop;
    };
    struct Layer {
        std::vector<State> states;
        int current = -1;
        int previous = -1;
        double time = 0;  // seconds into the current state; double, so that 60 frames of 1/60 s make 1 s
        double blendSeconds = 0, blendElapsed = 0;
    };
    int Find(const Layer& layer, std::string_view name) const;

    std::vector<Layer> _layers;
    float _speed = 1;
};

}  // namespace Engine
