// Sequence: the handle's calls, each a check of the handle and a change to its slot.
// Not where sequences play: TweenManager.cpp.
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace Engine::Tweens {

// Differs from Join only in the flag passed on. When no manager is found the call does nothing,
// and it still returns the handle so that a chain can go on.
Sequence& Sequence::Append(const Tween& tween) {
    if (TweenManager* m = TweenManager::Find(_manager)) m->AddToSequence(*this, tween, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenManager* m = TweenManager::Find(_manager)) m->AddToSequence(*this, tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = TweenManager::Resolve(*this)) {
        assert(!s->started && "a sequence takes no items once it runs");
        // Where asserts are compiled out, a late call is ignored.
        if (s->started) return *this;
        // Taken before the duration grows, so it marks where the gap begins: at duration 1.5, an
        // interval of 0.5 gives lastStart 1.5 and duration 2. A negative interval adds nothing.
        s->lastStart = s->duration;
        s->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = TweenManager::Find(_manager)) m->AddCallback(*this, std::move(callback));
    return *this;
}

Sequence& Sequence::SetLoops(int count, LoopType type) {
    assert((count == -1 || count >= 1) && "loops: -1 for ever, or a count of at least 1");
    if (auto* s = TweenManager::Resolve(*this)) {
        assert(!s->started && "set loops before the sequence runs");
        if (s->started) return *this;
        // Without asserts, any negative count becomes -1 and 0 becomes 1.
        s->loops = count < 0 ? -1 : std::max(count, 1);
        s->loopType = type;
    }
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    if (auto* s = TweenManager::Resolve(*this)) {
        assert(!s->started && "set the delay before the sequence runs");
        if (!s->started) s->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::SetRealtime(bool realtime) {
    // Unlike loops and delay, this has no check of `started`, so it can be changed while the
    // sequence runs.
    if (auto* s = TweenManager::Resolve(*this)) s->realtime = realtime;
    return *this;
}

Sequence& Sequence::SetLink(GameObject& owner) {
    if (auto* s = TweenManager::Resolve(*this)) s->link = Handle<GameObject>(owner);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    // Holds one callback: a second call replaces the first.
    if (auto* s = TweenManager::Resolve(*this)) s->onComplete = std::move(callback);
    return *this;
}

void Sequence::Kill(bool complete) {
    if (TweenManager* m = TweenManager::Find(_manager)) m->KillSequence(*this, complete);
}

void Sequence::Complete() {
    Kill(true);
}

bool Sequence::IsActive() const {
    TweenManager* m = TweenManager::Find(_manager);
    return m && m->IsActive(*this);
}

// SetDelay and SetLoops do not change this value, so neither is counted in it. A handle that no
// longer resolves gives 0.
float Sequence::Duration() const {
    const auto* s = TweenManager::Resolve(*this);
    return s ? static_cast<float>(s->duration) : 0.0f;
}

}  // namespace Engine::Tweens
