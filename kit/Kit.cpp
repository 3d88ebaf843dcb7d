// Kit: start-up order of the kit's parts.
#include "kit/Kit.h"

#include "engine/rx/FrameScheduler.h"
#include "kit/Analytics.h"
#include "kit/ConsentDialog.h"
#include "kit/Logger.h"
#include "kit/RemoteVariables.h"
#include "kit/RewardedAds.h"

namespace Vantrel::TovikKit {

void Kit::Initialize(const KitSettings& settings) {
    if (S().started) return;
    S().started = true;
    S().settings = settings;

    RewardedAds::ConfigureDesktop(settings.ads);

    ConsentDialog::SetGdprApplicable(settings.gdprApplies);
    ConsentDialog::PrivacyLinks() = settings.privacyLinks;
    ConsentDialog::LoadAnswer(settings.consentPath.value_or(ConsentDialog::DefaultPath()));
    if (!ConsentDialog::HasAnswer()) ConsentDialog::Open();

    if (settings.startupSeconds <= 0) {
        ReportInitialized();
        return;
    }
    Engine::Rx::FrameScheduler& scheduler = Engine::Rx::CurrentFrameScheduler();
    S().startup = scheduler.Schedule(scheduler.Now() + settings.startupSeconds, 0, [] { ReportInitialized(); });
}

void Kit::ReportInitialized() {
    if (S().initialized) return;
    S().initialized = true;
    // A run's preset answer closes the dialog as a player would, before the start-up finishes.
    if (ConsentDialog::IsOpen() && S().settings.consentAnswer) ConsentDialog::Close(*S().settings.consentAnswer);
    Logger::Log(LogLevel::Default, "Kit initialised");
    RemoteVariables::Load(S().settings.remoteConfigPath.value_or(RemoteVariables::DefaultPath()));
    RewardedAds::Service().Start();
    // A callback may ask for more callbacks; those run at once, since the kit is now initialised.
    std::vector<std::function<void()>> waiting = std::move(S().waiting);
    S().waiting.clear();
    for (auto& callback : waiting)
        callback();
}

void Kit::WhenInitialized(std::function<void()> callback) {
    if (!callback) return;
    if (S().initialized)
        callback();
    else
        S().waiting.push_back(std::move(callback));
}

}  // namespace Vantrel::TovikKit
