// RewardedAds: the service behind the kit's advert calls.
#include "kit/RewardedAds.h"

#include "kit/Logger.h"

namespace Vantrel::TovikKit {

// Holds one service per run, made on first use as a desktop one with default settings unless one
// was configured or installed before. Calls about adverts are forwarded to it.
IRewardedAdService& RewardedAds::Service() {
    if (!S().service) S().service = std::make_unique<DesktopRewardedAdService>();
    return *S().service;
}

void RewardedAds::SetService(std::unique_ptr<IRewardedAdService> service) {
    S().service = std::move(service);
    // Passing null clears the flag too, so ConfigureDesktop works again.
    S().installed = S().service != nullptr;
}

void RewardedAds::ConfigureDesktop(const DesktopRewardedAdService::Settings& settings) {
    if (S().installed) return;
    // A service made on first use (someone asked before the kit started) keeps its state.
    if (DesktopRewardedAdService* desktop = Desktop())
        desktop->GetSettings() = settings;
    else
        S().service = std::make_unique<DesktopRewardedAdService>(settings);
}

DesktopRewardedAdService* RewardedAds::Desktop() {
    // Null when there is no service yet or it is of another type; this never creates one.
    return dynamic_cast<DesktopRewardedAdService*>(S().service.get());
}

bool RewardedAds::IsRewardedAdReady() {
    return Service().IsReady();
}

void RewardedAds::ShowRewardedAd(std::shared_ptr<RewardedAdRequest> request, int level) {
    if (!request) return;
    // -1 keeps the request's own level; any other value, 0 included, replaces it.
    if (level != -1) request->level = level;
    Logger::Log(LogLevel::Verbose, "Show rewarded ad: placement '{}', level {}", request->placement,
                request->level);
    Service().Show(std::move(request));
}

}  // namespace Vantrel::TovikKit
