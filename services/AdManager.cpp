// AdManager: one record per advert, filled by the service's callbacks.
#include "services/AdManager.h"

#include <memory>

#include "core/PlayData.h"
#include "core/SaveData.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "kit/RewardedAds.h"

namespace Zumbra {

using Vantrel::TovikKit::RewardedAdRequest;
using Vantrel::TovikKit::RewardedAds;

namespace {
// Shows rewarded adverts and reports each outcome to the caller through one callback. The eight
// placement methods add the current playing level and a fixed placement name, then go through
// ShowRewardedAd, which hooks four callbacks onto a request. The reward callback only marks a
// shared record; the hidden callback reads that mark, so the reward must arrive before the advert
// closes to count.
struct AdRecord {
    bool rewarded = false;
    AdManager::OnClose onClose;

    void Close(bool result) const {
        // Calling an empty std::function throws, and callers may pass none.
        if (onClose) onClose(result);
    }
};
}  // namespace

bool AdManager::IsRewardedAdReady() {
    return RewardedAds::IsRewardedAdReady();
}

void AdManager::ShowRewardedAd(int level, const std::string& placement, OnClose onClose) {
    // Shared by the callbacks: they run on later frames, after this call has returned.
    auto record = std::make_shared<AdRecord>();
    record->onClose = std::move(onClose);
    // With no advert ready, onClose runs inside this very call, before it returns, and neither the
    // saved count nor analytics is touched.
    if (!IsRewardedAdReady()) {
        record->Close(false);
        return;
    }
    record->rewarded = false;
    auto request = std::make_shared<RewardedAdRequest>();
    request->level = level;
    request->placement = placement;
    request->onDisplayed += [](const std::string&) {
        // Counts displays, not rewards: with 4 saved, this stores 5 and then reports 5, even if
        // the player closes the advert early.
        const int count = SaveData::RewardedAdDisplayedCount() + 1;
        SaveData::SetRewardedAdDisplayedCount(count);
        AnalyticsManager::LogRewardedAdWatched(count);
    };
    request->onRewardReceived +=
        [record](const std::string&, const std::string&, int) {
            record->rewarded = true;
            SoundManager::Play(Sfx::Reward);
        };
    // The lambda holds the record, not a copy of the flag, so it sees what the reward callback
    // wrote in the meantime.
    request->onHidden += [record](const std::string&) { record->Close(record->rewarded); };
    request->onFailedToDisplay += [record](const std::string&, int) { record->Close(false); };
    // The level argument is left at its default of -1, which keeps the level set on the request
    // above.
    RewardedAds::ShowRewardedAd(std::move(request));
}

void AdManager::ShowRewardedAd_CoinMultiplication(OnClose onClose) {
    ShowRewardedAd(PlayData::Instance().PlayingLevel, "coin_multiplication", std::move(onClose));
}
void AdManager::ShowRewardedAd_StartUnitLevelUp(OnClose onClose) {
    ShowRewardedAd(PlayData::Instance().PlayingLevel, "start_unit_levelup", std::move(onClose));
}
void AdManager::ShowRewardedAd_EarnLevelUp(OnClose onClose) {
    ShowRewardedAd(PlayData::Instance().PlayingLevel, "earn_levelup", std::move(onClose));
}
void AdManager::ShowRewardedAd_BonusLevel(OnClose onClose) {
    ShowRewardedAd(PlayData::Instance().PlayingLevel, "bonus_level", std::move(onClose));
}
void AdManager::ShowRewardedAd_LevelSkip(OnClose onClose) {
    ShowRewardedAd(PlayData::Instance().PlayingLevel, "level_skip", std::move(onClose));
}
void AdManager::ShowRewardedAd_SkinUnlock(OnClose onClose) {
    ShowRewardedAd(PlayData::Instance().PlayingLevel, "skin_unlock", std::move(onClose));
}
void AdManager::ShowRewardedAd_BonusFromSkinSelect(OnClose onClose) {
    ShowRewardedAd(PlayData::Instance().PlayingLevel, "bonus_from_skin_select", std::move(onClose));
}
void AdManager::ShowRewardedAd_TempLevelup(OnClose onClose) {
    ShowRewardedAd(PlayData::Instance().PlayingLevel, "temp_levelup", std::move(onClose));
}

}  // namespace Zumbra
