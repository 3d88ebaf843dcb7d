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
    if (_started) return;
    _started = true;
    _settings = settings;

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
    _startup = scheduler.Schedule(scheduler.Now() + settings.startupSeconds, 0, [] { ReportInitialized(); });
}

void Kit::ReportInitialized() {
    if (_initialized) return;
    _initialized = true;
    // A run's preset answer closes the dialog as a player would, before the start-up finishes.
    if (ConsentDialog::IsOpen() && _settings.consentAnswer) ConsentDialog::Close(*_settings.consentAnswer);
    Logger::Log(LogLevel::Default, "Kit initialised");
    RemoteVariables::Load(_settings.remoteConfigPath.value_or(RemoteVariables::DefaultPath()));
    RewardedAds::Service().Start();
    // A callback may ask for more callbacks; those run at once, since the kit is now initialised.
    std::vector<std::function<void()>> waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& callback : waiting)
        callback();
}

void Kit::WhenInitialized(std::function<void()> callback) {
    if (!callback) return;
    if (_initialized)
        callback();
    else
        _waiting.push_back(std::move(callback));
}

void Kit::ResetForTests() {
    _startup.Dispose();
    _settings = KitSettings{};
    _started = false;
    _initialized = false;
    _waiting.clear();
    Analytics::ResetForTests();
    RewardedAds::ResetForTests();
    RemoteVariables::ResetForTests();
    ConsentDialog::ResetForTests();
    Logger::SetLevel(LogLevel::Default);
}

}  // namespace Vantrel::TovikKit
