// RewardedAds: the kit's rewarded-advert interface: is one ready, and show one for a request. Not
// the game's door to adverts (that is Zumbra::AdManager) and not the service: it owns the one
// IRewardedAdService (the desktop stand-in unless a test installs another). Static; main thread.
#pragma once

#include <memory>

#include "engine/Globals.h"
#include "kit/DesktopRewardedAdService.h"
#include "kit/IRewardedAdService.h"
#include "kit/RewardedAdRequest.h"

namespace Vantrel::TovikKit {

class RewardedAds {
public:
    static bool IsRewardedAdReady();
    // `level` of -1 leaves the level the request carries; any other value replaces it.
    static void ShowRewardedAd(std::shared_ptr<RewardedAdRequest> request, int level = -1);

    // The service; a desktop one with default settings is made on first use when none was set.
    static IRewardedAdService& Service();
    // Installs a service of the program's or a test's choice. Not while an advert is playing.
    static void SetService(std::unique_ptr<IRewardedAdService> service);
    // The kit at start-up: the desktop service gets these settings, unless a service was
    // installed through SetService.
    static void ConfigureDesktop(const DesktopRewardedAdService::Settings& settings);
    // The desktop service, for the window's overlay; nullptr when another service is installed.
    static DesktopRewardedAdService* Desktop();

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        std::unique_ptr<IRewardedAdService> service;
        bool installed = false;  // by SetService, not made on first use
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Vantrel::TovikKit
