// HapticManager: the request stream and its throttle.
#include "services/HapticManager.h"

#include "core/SaveData.h"

namespace Zumbra {

void HapticManager::Initialize() {
    if (!S().connection.IsDisposed()) return;
    // The phone's throttle; this build is the Android game, so it always applies.
    S().connection = S().requests.AsObservable().ThrottleFirst(ThrottleSeconds).Subscribe([](FeedbackType type) {
        Vantrel::Native::NativeUtils::HapticFeedback(type);
    });
}

void HapticManager::Feedback(FeedbackType type) {
    if (SaveData::HapticEnabled()) S().requests.OnNext(type);
}

}  // namespace Zumbra
