// NativeUtilsPlugin_Android: the feedback table and the two vibrator interfaces.
#include "services/NativeUtilsPlugin_Android.h"

#include "services/desktop/Vibrator.h"

namespace Vantrel {

// Plays each feedback kind on the vibrator, as a single pulse or as a timed pattern.
// HapticFeedback picks the timing, and Pulse and Pattern choose between the plain calls and
// vibration effects by the API level in State, read at each call: 25 takes the plain call, 26 the
// effect.
void NativeUtilsPlugin_Android::Pulse(std::int64_t milliseconds) {
    Desktop::Vibrator& vibrator = Desktop::Vibrator::Instance();
    if (S().apiLevel < EffectApiLevel)
        vibrator.Vibrate(milliseconds);
    else
        vibrator.Vibrate(Desktop::VibrationEffect::CreateOneShot(milliseconds,
                                                                 Desktop::VibrationEffect::DefaultAmplitude));
}

void NativeUtilsPlugin_Android::Pattern(const std::vector<std::int64_t>& pattern) {
    Desktop::Vibrator& vibrator = Desktop::Vibrator::Instance();
    // In both branches, -1 is Android's repeat index for playing the pattern once, without
    // looping.
    if (S().apiLevel < EffectApiLevel)
        vibrator.Vibrate(pattern, -1);
    else
        vibrator.Vibrate(Desktop::VibrationEffect::CreateWaveform(pattern, -1));
}

void NativeUtilsPlugin_Android::HapticFeedback(int type) {
    switch (type) {
        case 0:
            Pulse(1);
            break;  // ImpactLight
        case 1:
            Pulse(5);
            break;  // ImpactMedium
        case 2:
            Pulse(10);
            break;  // ImpactHeavy
        case 3:
            // Times alternate between waiting and vibrating, beginning with a wait: start at once,
            // buzz 5 ms, rest 100 ms, buzz 5 ms.
            Pattern({0, 5, 100, 5});
            break;  // NotificationSuccess
        case 4:
            Pattern({0, 5, 200, 5});
            break;  // NotificationWarning
        case 5:
            Pattern({0, 5, 50, 5, 50, 5});
            break;  // NotificationError
        case 6:
            Pulse(1);
            break;  // Selection
        default:
            break;
    }
}

}  // namespace Vantrel
