// HapticManager: the request stream and its throttle.
#include "services/HapticManager.h"

#include "core/SaveData.h"

namespace Zumbra {

void HapticManager::Initialize() {
    if (!_connection.IsDisposed()) return;
    // The phone's throttle; this build is the Android game, so it always applies.
    _connection = _requests.AsObservable().ThrottleFirst(ThrottleSeconds).Subscribe([](FeedbackType type) {
        Vantrel::Native::NativeUtils::HapticFeedback(type);
    });
}

void HapticManager::Feedback(FeedbackType type) {
    if (SaveData::HapticEnabled()) _requests.OnNext(type);
}

}  // namespace Zumbra
