// Startup: the hooks in order.
#include "app/Startup.h"

#include "game/GameInitializer.h"
#include "core/RemoteConfigManager.h"
#include "core/SaveData.h"
#include "services/AndroidInAppReviewManager.h"
#include "services/HapticManager.h"
#include "services/PrivacyLinksPatch.h"
#include "services/SoundManager.h"
#include "services/integration/SdkInitializer.h"
#include "kit/Kit.h"
#include "skin/SkinUnlockUtility.h"
#include "ui/NotificationManager.h"

namespace Swarm::App {

// Runs the hooks one after another on the calling thread and checks no result; an exception from
// one would skip the rest. Only the kit receives the caller's settings.
void RunStartupHooks(const Vantrel::TovikKit::KitSettings& kit) {
    // A new hook that reads saves belongs below this line.
    Zumbra::SaveData::Initialize();
    Zumbra::RemoteConfigManager::Initialize();
    Zumbra::Game::GameInitializer::Initialize();
    Zumbra::Skin::SkinUnlockUtility::Initialize();
    Vantrel::TovikKitIntegration::SdkInitializer::Initialize();
    Zumbra::HapticManager::Initialize();
    Zumbra::SoundManager::Initialize();
    Zumbra::NotificationManager::Initialize();
    AndroidInAppReviewManager::Initialize();
    Zumbra::PrivacyLinksPatch::Initialize();
    // A hook that registers for the kit's report must stay above this call.
    Vantrel::TovikKit::Kit::Initialize(kit);
}

}  // namespace Swarm::App
