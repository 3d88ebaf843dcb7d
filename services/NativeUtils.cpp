// NativeUtils: forwarding to the Android plugin.
#include "services/NativeUtils.h"

#include "services/Links.h"
#include "services/NativeUtilsPlugin_Android.h"
#include "services/UrlOpener.h"

namespace Vantrel::Native {

// Forwards haptic requests to the Android plugin and opens the store page through the shared
// links. The enum's numeric values must match the cases of the plugin's switch.
void NativeUtils::HapticFeedback(FeedbackType type) {
    NativeUtilsPlugin_Android::HapticFeedback(static_cast<int>(type));
}

bool NativeUtils::IsHapticFeedbackSupported() {
    return NativeUtilsPlugin_Android::IsHapticFeedbackSupported();
}

void NativeUtils::OpenReview(const std::string& /*iosAppID*/) {
    Zumbra::UrlOpener::Open(Zumbra::Links::Instance().store);
}

}  // namespace Vantrel::Native
