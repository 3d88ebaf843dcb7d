// RewardedAds: the service behind the kit's advert calls.
#include "kit/RewardedAds.h"

#include "kit/Logger.h"

namespace Vantrel::TovikKit {

IRewardedAdService& RewardedAds::Service() {
    if (!_service) _service = std::make_unique<DesktopRewardedAdService>();
    return *_service;
}

void RewardedAds::SetService(std::unique_ptr<IRewardedAdService> service) {
    _service = std::move(service);
    _installed = _service != nullptr;
}

void RewardedAds::ConfigureDesktop(const DesktopRewardedAdService::Settings& settings) {
    if (_installed) return;
    // A service made on first use (someone asked before the kit started) keeps its state.
    if (DesktopRewardedAdService* desktop = Desktop())
        desktop->GetSettings() = settings;
    else
        _service = std::make_unique<DesktopRewardedAdService>(settings);
}

DesktopRewardedAdService* RewardedAds::Desktop() {
    return dynamic_cast<DesktopRewardedAdService*>(_service.get());
}

bool RewardedAds::IsRewardedAdReady() {
    return Service().IsReady();
}

void RewardedAds::ShowRewardedAd(std::shared_ptr<RewardedAdRequest> request, int level) {
    if (!request) return;
    if (level != -1) request->level = level;
    Logger::Log(LogLevel::Verbose, "Show rewarded ad: placement '{}', level {}", request->placement,
                request->level);
    Service().Show(std::move(request));
}

}  // namespace Vantrel::TovikKit
