// RewardedAdRequest: what a show call of a rewarded advert carries: the level and placement it is
// reported with, and the callbacks the service calls as the advert goes. Not the advert: the
// service plays it. Made by the caller (std::make_shared) and kept by the service until the advert
// is over. Every callback runs on the main thread, from the frame loop.
#pragma once

#include <string>

#include "kit/Delegate.h"

namespace Vantrel::TovikKit {

struct RewardedAdRequest {
    int level = 0;
    std::string placement;
    // Left at their defaults by the game.
    bool muteAudio = false;
    std::string customData;

    // Exactly one of onHidden and onFailedToDisplay ends every shown request. onDisplayed comes
    // first when it was displayed; onRewardReceived, when earned, comes before onHidden.
    Delegate<const std::string&> onDisplayed;                                // advert unit id
    Delegate<const std::string&, const std::string&, int> onRewardReceived;  // unit id, reward label, amount
    Delegate<const std::string&> onHidden;                                   // unit id
    Delegate<const std::string&, int> onFailedToDisplay;                     // unit id, error code
    Delegate<const std::string&> onClicked;                                  // unit id
};

}  // namespace Vantrel::TovikKit
