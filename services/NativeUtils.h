// NativeUtils: the studio's wrapper over device functions: haptic feedback and the store page. Not the haptic
// rules (Zumbra::HapticManager decides when to ask). Forwards to the Android plugin, the only
// platform of this build. Static; main thread only.
#pragma once

#include <string>

namespace Vantrel::Native {

class NativeUtils {
public:
    enum class FeedbackType {
        ImpactLight = 0,          // one pulse of 1 ms
        ImpactMedium = 1,         // one pulse of 5 ms
        ImpactHeavy = 2,          // one pulse of 10 ms
        NotificationSuccess = 3,  // pattern 0, 5, 100, 5 ms
        NotificationWarning = 4,  // pattern 0, 5, 200, 5 ms
        NotificationError = 5,    // pattern 0, 5, 50, 5, 50, 5 ms
        Selection = 6,            // one pulse of 1 ms
    };

    // Plays the vibration of `type`; any other value does nothing.
    static void HapticFeedback(FeedbackType type);
    static bool IsHapticFeedbackSupported();
    // Opens this game's page in the store (Links' store address, through UrlOpener). `iosAppID`
    // names the game in Apple's store, which this build does not target: it is ignored.
    static void OpenReview(const std::string& iosAppID);
};

}  // namespace Vantrel::Native
