// TweenManager: advances the running tweens once per frame (phase 6).
// (Skeleton: the tween library fills this in.)
#pragma once

namespace Engine::Tweens {

class TweenManager {
public:
    void Update(float, float) {}
};

}  // namespace Engine::Tweens
