// IRewardedAdService: the advertising service behind the kit's rewarded adverts: the desktop
// stand-in (DesktopRewardedAdService) or a test double. Not reached by the game: the game goes
// through RewardedAds, which owns the one service. Main thread only.
#pragma once

#include <memory>

#include "kit/RewardedAdRequest.h"

namespace Vantrel::TovikKit {

class IRewardedAdService {
public:
    virtual ~IRewardedAdService() = default;

    // The kit has initialised: the service may begin loading its first advert.
    virtual void Start() = 0;
    virtual bool IsReady() const = 0;
    // Shows an advert for the request; a request that cannot be shown ends in onFailedToDisplay.
    // The request's callbacks never run inside Show itself.
    virtual void Show(std::shared_ptr<RewardedAdRequest> request) = 0;
};

}  // namespace Vantrel::TovikKit
