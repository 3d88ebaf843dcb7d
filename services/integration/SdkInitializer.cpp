// SdkInitializer: sink registration and the services' start-up order.
#include "services/integration/SdkInitializer.h"

#include <optional>

#include "services/integration/Adjust.h"
#include "services/integration/AdjustSettings.h"
#include "services/integration/AnalyticsSettings.h"
#include "services/integration/Facebook.h"
#include "services/integration/FirebaseAnalytics.h"
#include "services/integration/GameAnalytics.h"
#include "kit/Analytics.h"
#include "kit/ConsentDialog.h"
#include "kit/Kit.h"

namespace Vantrel::TovikKitIntegration {

using TovikKit::Analytics;

void SdkInitializer::Initialize() {
    if (S().initialized) return;
    S().initialized = true;
    const AnalyticsSettings& settings = AnalyticsSettings::Instance();
    if (settings.AdjustRegisterForStandardEvents()) Analytics::AddStandardEventSink(&Adjust::LogEvent);
    if (settings.AdjustRegisterForUAEvents()) Analytics::AddUAEventSink(&Adjust::LogEvent);
    if (settings.FirebaseRegisterForStandardEvents())
        Analytics::AddStandardEventSink(&FirebaseAnalytics::LogEvent);
    if (settings.FirebaseRegisterForUAEvents()) Analytics::AddUAEventSink(&FirebaseAnalytics::LogEvent);
    Analytics::AddStandardEventSink(&GameAnalytics::LogEvent);

    TovikKit::Kit::WhenInitialized(&SdkInitializer::OnInitialized);
    TovikKit::ConsentDialog::AddClosedListener(&SdkInitializer::OnConsentDialogClosed);
}

void SdkInitializer::OnInitialized() {
    Facebook::Initialize();
    // The Android token: this build is the Android game. Advertiser-tracking consent is an iOS
    // matter for the social SDK and is not passed on here.
    Adjust::Initialize(AdjustSettings::Instance().AppToken().AndroidValue());
    FirebaseAnalytics::Initialize();
    GameAnalytics::Initialize();
}

void SdkInitializer::OnConsentDialogClosed() {
    using TovikKit::ConsentDialog;
    // Forgetting the device cannot be undone and is asked for once: when the answer becomes
    // "refused", not each time a player who refused before refuses again (in a later run too).
    const std::optional<bool> before = ConsentDialog::PreviousAnswer();
    const bool refusedBefore = before.has_value() && !*before;
    if (!ConsentDialog::IsAnalyticsConsentGranted() && !refusedBefore) Adjust::GDPRForgetMe();
}

}  // namespace Vantrel::TovikKitIntegration
