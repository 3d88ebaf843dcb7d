// HapticManager: the game's haptic feedback. Each request goes, when the saved HapticEnabled is on,
// into one stream that plays NativeUtils' feedback through the phone's throttle: the first request
// passes and every request in the following 0.5 s of real time is dropped. Requests made while
// haptics are off never reach the stream, so they hold nothing back. Not the vibrator (NativeUtils).
// Static; Initialize once at application start (needs nothing but a Runtime for each request).
#pragma once

#include "engine/Globals.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "services/NativeUtils.h"

namespace Zumbra {

class HapticManager {
public:
    using FeedbackType = Vantrel::Native::NativeUtils::FeedbackType;
    static constexpr double ThrottleSeconds = 0.5;  // real time

    // Connects the request stream to the device, for the rest of the run; later calls do nothing.
    static void Initialize();

    static void ImpactLight() { Feedback(FeedbackType::ImpactLight); }
    static void ImpactMedium() { Feedback(FeedbackType::ImpactMedium); }
    static void ImpactHeavy() { Feedback(FeedbackType::ImpactHeavy); }
    static void NotificationSuccess() { Feedback(FeedbackType::NotificationSuccess); }
    static void NotificationWarning() { Feedback(FeedbackType::NotificationWarning); }
    static void NotificationError() { Feedback(FeedbackType::NotificationError); }
    static void Selection() { Feedback(FeedbackType::Selection); }
    static void Feedback(FeedbackType type);

    static bool IsSupported() { return Vantrel::Native::NativeUtils::IsHapticFeedbackSupported(); }

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        Engine::Rx::Subject<FeedbackType> requests;
        Engine::Rx::Subscription connection;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra
