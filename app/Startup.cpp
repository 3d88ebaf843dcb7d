// Startup: the hooks in order.
#include "app/Startup.h"

#include "game/GameInitializer.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/SaveData.h"
#include "core/save/DataSerializer.h"
#include "services/HapticManager.h"
#include "services/NativeUtilsPlugin_Android.h"
#include "services/desktop/AnalyticsLog.h"
#include "services/desktop/AttributionSdk.h"
#include "services/desktop/EventAnalyticsSdk.h"
#include "services/desktop/GameAnalyticsSdk.h"
#include "services/desktop/SocialSdk.h"
#include "services/desktop/Vibrator.h"
#include "services/integration/Adjust.h"
#include "services/integration/AdjustSettings.h"
#include "services/integration/AnalyticsSettings.h"
#include "services/integration/FirebaseAnalytics.h"
#include "services/integration/GameAnalytics.h"
#include "services/integration/SdkInitializer.h"
#include "ui/LocalizeTextMaster.h"
#include "kit/Kit.h"
#include "skin/SkinUnlockUtility.h"

namespace Swarm::App {

void RunStartupHooks(const Vantrel::TovikKit::KitSettings& kit) {
    Zumbra::SaveData::Initialize();
    Zumbra::RemoteConfigManager::Initialize();
    Zumbra::Game::GameInitializer::Initialize();
    Zumbra::Skin::SkinUnlockUtility::Initialize();
    Vantrel::TovikKitIntegration::SdkInitializer::Initialize();
    Zumbra::HapticManager::Initialize();
    Vantrel::TovikKit::Kit::Initialize(kit);
}

void ResetProcessState() {
    namespace I = Vantrel::TovikKitIntegration;
    Vantrel::TovikKit::Kit::ResetForTests();
    I::SdkInitializer::ResetForTests();
    I::Adjust::ResetForTests();
    I::FirebaseAnalytics::ResetForTests();
    I::GameAnalytics::ResetForTests();
    I::AnalyticsSettings::ResetForTests();
    I::AdjustSettings::ResetForTests();
    Desktop::AttributionSdk::ResetForTests();
    Desktop::EventAnalyticsSdk::ResetForTests();
    Desktop::GameAnalyticsSdk::ResetForTests();
    Desktop::SocialSdk::ResetForTests();
    Desktop::AnalyticsLog::ResetForTests();
    Desktop::Vibrator::Instance().ResetForTests();
    Zumbra::LocalizeTextMaster::ResetForTests();
    Vantrel::NativeUtilsPlugin_Android::SetApiLevel(Vantrel::NativeUtilsPlugin_Android::DefaultApiLevel);
    Zumbra::HapticManager::ResetForTests();
    Zumbra::RemoteConfigManager::Reset();
    Zumbra::PlayData::Reset();
}

}  // namespace Swarm::App
