// Tween: the handle's calls, each a check of the handle and a change to its slot.
// Not where tweens run: TweenManager.cpp.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace Engine::Tweens {

// Turns each call on a handle into a lookup of its slot and a change there, so a handle whose
// tween has ended makes the call do nothing. Setters return the handle itself, which lets calls be
// chained. Loops and delay are refused once the tween has started or sits in a sequence; Kill and
// Complete go through the manager whose serial the handle carries.
Tween& Tween::SetEase(Ease ease) {
    if (auto* t = TweenManager::Resolve(*this)) t->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    assert((count == -1 || count >= 1) && "loops: -1 for ever, or a count of at least 1");
    if (auto* t = TweenManager::Resolve(*this)) {
        assert(!t->started && t->sequence == TweenManager::NoIndex && "set loops before the tween runs");
        // The assert speaks in debug builds and this test covers the rest: a sequence takes the
        // tween's span from its delay and loops when it is added, so a later change would leave
        // the timeline with the old length.
        if (t->started || t->sequence != TweenManager::NoIndex) return *this;
        t->loops = count < 0 ? -1 : std::max(count, 1);
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* t = TweenManager::Resolve(*this)) {
        assert(!t->started && t->sequence == TweenManager::NoIndex && "set the delay before the tween runs");
        if (t->started || t->sequence != TweenManager::NoIndex) return *this;
        t->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
    if (auto* t = TweenManager::Resolve(*this)) t->realtime = realtime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* t = TweenManager::Resolve(*this)) {
        assert(!t->started && "set relative before the tween runs");
        if (!t->started) t->relative = relative;
    }
    return *this;
}

Tween& Tween::SetLink(GameObject& owner) {
    if (auto* t = TweenManager::Resolve(*this)) t->link = Handle<GameObject>(owner);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* t = TweenManager::Resolve(*this)) t->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenManager* m = TweenManager::Find(_manager)) m->KillTween(*this, complete);
}

void Tween::Complete() {
    Kill(true);
}

bool Tween::IsActive() const {
    TweenManager* m = TweenManager::Find(_manager);
    return m && m->IsActive(*this);
}

}  // namespace Engine::Tweens
