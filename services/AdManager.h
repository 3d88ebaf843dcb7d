// AdManager: the game's only way to rewarded adverts: whether one is ready, and showing one with
// the level and a placement attached. Every advert that was displayed is counted in the saved
// RewardedAdDisplayedCount and reported to analytics; onClose(rewarded) then runs exactly once,
// with true only when the reward was earned before the advert was hidden (at once, with false,
// when none is ready). What the reward is stays with the caller. Static, without state of its own:
// each advert keeps its own record until it is over. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace Zumbra {

class AdManager {
public:
    using OnClose = std::function<void(bool rewarded)>;  // may be empty

    static bool IsRewardedAdReady();
    static void ShowRewardedAd(int level, const std::string& placement, OnClose onClose);

    // The placements, each shown for PlayData's playing level.
    static void ShowRewardedAd_CoinMultiplication(OnClose onClose);   // "coin_multiplication"
    static void ShowRewardedAd_StartUnitLevelUp(OnClose onClose);     // "start_unit_levelup"
    static void ShowRewardedAd_EarnLevelUp(OnClose onClose);          // "earn_levelup"
    static void ShowRewardedAd_BonusLevel(OnClose onClose);           // "bonus_level"
    static void ShowRewardedAd_LevelSkip(OnClose onClose);            // "level_skip"
    static void ShowRewardedAd_SkinUnlock(OnClose onClose);           // "skin_unlock"
    static void ShowRewardedAd_BonusFromSkinSelect(OnClose onClose);  // "bonus_from_skin_select"
    static void ShowRewardedAd_TempLevelup(OnClose onClose);          // "temp_levelup"
};

}  // namespace Zumbra
