// CoinGetEffect: the scatter and the flight of each coin.
#include "ui/CoinGetEffect.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "services/SoundManager.h"

namespace Zumbra::UI {

// Throws out the coins and gives each its own sequence: a scatter, then a flight to a target read
// once at the start, so a counter that moves during the burst is not followed. The completion
// handlers share the callback and a flag, which therefore outlive this call. Each landing plays a
// sound and removes its coin, but only the first runs the callback.
void CoinGetEffect::Play(std::function<void()> onFinish) {
    const Engine::GameObject* prefab = coinPrefab.Get();
    if (!prefab) return;
    const CoinCounterUI* counter = coinCounter.Get();
    const Engine::Vector3 target = counter ? counter->IconPosition() : GetTransform().Position();
    // Shared by the burst's coins: the first to land clears it.
    auto finish = std::make_shared<std::function<void()>>(std::move(onFinish));
    // Behind a pointer because every coin's handler holds its own copy of the captures; a plain
    // bool would not be seen by the others.
    auto finished = std::make_shared<bool>(false);
    Engine::Random& random = Engine::Random::Current();
    for (int i = 0; i < coinNum; ++i) {
        Engine::GameObject& coin = Engine::Instantiate(*prefab, &GetTransform());
        coin.SetActive(true);
        Engine::Transform& t = coin.GetTransform();
        const Engine::Vector3 p = t.LocalPosition();
        // Without the root the coins would crowd the middle. A draw of 0.25 gives 0.5, so a
        // quarter of them fall within half the radius, which is a quarter of the area.
        const float r = std::sqrt(random.Range(0.0f, 1.0f));  // even over the disc
        const float a = random.Range(-3.1415927f, 3.1415927f);
        // Varies the scatter time, 0.35 to 0.55 seconds by default, so the coins land one after
        // another and not necessarily in the order they were made.
        const float jitter = random.Range(-0.1f, 0.1f);
        const Engine::Vector3 scattered{p.x + r * explodeRadius * std::cos(a),
                                        p.y + r * explodeRadius * std::sin(a), p.z};
        Engine::Handle<Engine::GameObject> self(coin);
        Engine::Tweens::NewSequence()
            .Append(Engine::Tweens::LocalMove(t, scattered, explodeDuration + jitter)
                        .SetEase(Engine::Tweens::Ease::OutExpo))
            .Append(Engine::Tweens::Move(t, target, adsorbDuration).SetEase(Engine::Tweens::Ease::InQuad))
            .SetLink(coin)
            .OnComplete([self, finish, finished] {
                SoundManager::Play(Sfx::CoinLand);
                if (!*finished) {
                    *finished = true;
                    // Calling an empty std::function would throw.
                    if (*finish) (*finish)();
                }
                if (Engine::GameObject* o = self.Get()) Engine::Destroy(*o);
            });
    }
}

}  // namespace Zumbra::UI
