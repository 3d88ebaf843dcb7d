// NativeUtils: forwarding to the Android plugin.
#include "services/NativeUtils.h"

#include "services/NativeUtilsPlugin_Android.h"

namespace Vantrel::Native {

void NativeUtils::HapticFeedback(FeedbackType type) {
    NativeUtilsPlugin_Android::HapticFeedback(static_cast<int>(type));
}

bool NativeUtils::IsHapticFeedbackSupported() {
    return NativeUtilsPlugin_Android::IsHapticFeedbackSupported();
}

}  // namespace Vantrel::Native
