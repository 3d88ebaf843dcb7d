// Component: enabled state and the hooks that follow it.
#include "engine/scene/Component.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

namespace Engine {

bool Component::IsActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    if (IsDestroyed()) return;  // OnDisable comes with the destruction at the end of the frame
    const bool want = _enabled && _gameObject->ActiveInHierarchy();
    if (want == _enabledNotified) return;
    _enabledNotified = want;
    SceneManager& scenes = Runtime::Current().Scenes();
    if (want && !_started && !_queuedForStart) {
        _queuedForStart = true;
        scenes.QueueStart(*this);
    }
    if (want)
        scenes.EnterPasses(*this);
    else
        scenes.LeavePasses(*this);
    if (want)
        OnEnable();
    else
        OnDisable();
}

void Component::BeginDestroy() {
    if (IsDestroyed()) return;
    MarkDestroyed();
    _disposables.Dispose();
}

}  // namespace Engine
