// Facebook: initialisation and activation.
#include "services/integration/Facebook.h"

#include "services/desktop/SocialSdk.h"
#include "kit/Logger.h"

namespace Vantrel::TovikKitIntegration {

// Relies on the social SDK's own state to report an app activation, at once or after start-up.
bool Facebook::Initialized() {
    return Desktop::SocialSdk::IsInitialized();
}

void Facebook::Initialize() {
    if (Desktop::SocialSdk::IsInitialized()) {
        Desktop::SocialSdk::ActivateApp();
        return;
    }
    Desktop::SocialSdk::Init([] {
        // Asked again because the callback also runs after a failed start-up, which is only
        // logged.
        if (Desktop::SocialSdk::IsInitialized())
            Desktop::SocialSdk::ActivateApp();
        else
            TovikKit::Logger::Log(TovikKit::LogLevel::Default, "Failed to Initialize the Facebook SDK");
    });
}

}  // namespace Vantrel::TovikKitIntegration
